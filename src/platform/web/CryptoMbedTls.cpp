/*
 * Implements AES-256 in ECB mode, SHA-256 and Base64 on mbedtls. Both AES functions make a local
 * Aes, set its key for one direction and then run it block by block over the buffer. Failures come
 * back as return values, except that the Base64 functions give an empty result.
 */
#include <mbedtls/aes.h>
#include <mbedtls/base64.h>
#include <mbedtls/sha256.h>

#include "platform/crypto/Crypto.h"

namespace engine::crypto {

namespace {

// mbedtls has ECB one block at a time and no padding for it: PKCS#7 is done here, exactly
// as OpenSSL's EVP layer does it.
class Aes {
public:
    // Initialised at once, so the destructor may free the context even when a function returns
    // before setting a key.
    Aes() { mbedtls_aes_init(&m_context); }
    Aes(const Aes&) = delete;
    Aes& operator=(const Aes&) = delete;
    ~Aes() { mbedtls_aes_free(&m_context); }

    bool SetKey(std::string_view key, bool encrypt) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(key.data());
        const unsigned bits = static_cast<unsigned>(key.size() * 8);
        // Encryption and decryption expand the key differently, so later Block calls must use the
        // direction chosen here.
        return (encrypt ? mbedtls_aes_setkey_enc(&m_context, bytes, bits) : mbedtls_aes_setkey_dec(&m_context, bytes, bits)) == 0;
    }
    bool Block(bool encrypt, const unsigned char* in, unsigned char* out) {
        return mbedtls_aes_crypt_ecb(&m_context, encrypt ? MBEDTLS_AES_ENCRYPT : MBEDTLS_AES_DECRYPT, in, out) == 0;
    }

private:
    mbedtls_aes_context m_context;
};

}  // namespace

bool EncryptAes256Ecb(std::string_view plain, std::string_view key, std::vector<unsigned char>& sealed) {
    Aes aes;
    // The length is tested first because mbedtls would also take 128 and 192 bit keys.
    if (key.size() != kAes256KeyBytes || !aes.SetKey(key, true)) return false;
    // With 16-byte blocks, 20 bytes of text get 12 bytes of value 12 and seal to 32; 16 bytes also
    // seal to 32, so there is padding to remove in every case.
    const std::size_t pad = kAesBlockBytes - plain.size() % kAesBlockBytes;  // a whole block when aligned
    std::vector<unsigned char> padded(plain.begin(), plain.end());
    padded.insert(padded.end(), pad, static_cast<unsigned char>(pad));
    sealed.assign(padded.size(), 0);
    for (std::size_t at = 0; at < padded.size(); at += kAesBlockBytes) {
        if (!aes.Block(true, padded.data() + at, sealed.data() + at)) return false;
    }
    return true;
}

DecryptResult DecryptAes256Ecb(const std::vector<unsigned char>& sealed, std::string_view key, std::string& plain) {
    Aes aes;
    // Padded output is never empty or a partial block, so such input is refused before `plain` is
    // touched.
    if (key.size() != kAes256KeyBytes || sealed.empty() || sealed.size() % kAesBlockBytes != 0 || !aes.SetKey(key, false)) {
        return DecryptResult::Failed;
    }
    plain.assign(sealed.size(), '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    for (std::size_t at = 0; at < sealed.size(); at += kAesBlockBytes) {
        if (!aes.Block(false, sealed.data() + at, out + at)) return DecryptResult::Failed;
    }
    const unsigned char pad = out[sealed.size() - 1];
    // The last byte gives the pad length; the range test keeps the loop below inside the final
    // block.
    if (pad == 0 || pad > kAesBlockBytes) return DecryptResult::BadPadding;
    for (std::size_t i = sealed.size() - pad; i < sealed.size(); ++i) {
        if (out[i] != pad) return DecryptResult::BadPadding;
    }
    // Only now is `plain` the message: 32 bytes ending in twelve 12s become 20. On BadPadding it
    // still holds all decrypted bytes.
    plain.resize(sealed.size() - pad);
    return DecryptResult::Ok;
}

bool Sha256(std::string_view data, unsigned char (&digest)[kSha256Bytes]) {
    // The final 0 selects SHA-256 rather than SHA-224.
    return mbedtls_sha256_ret(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest, 0) == 0;
}

void EncodeBase64(const unsigned char* data, std::size_t size, std::string& text) {
    // Four characters for each started group of three bytes: 4 bytes need 8, plus 1.
    text.resize(4 * ((size + 2) / 3) + 1);  // mbedtls ends the text with a NUL
    std::size_t written = 0;
    if (mbedtls_base64_encode(reinterpret_cast<unsigned char*>(text.data()), text.size(), &written, data, size) != 0) written = 0;
    text.resize(written);
}

std::vector<unsigned char> DecodeBase64(std::string_view text) {
    // An upper bound, as `=` padding yields fewer bytes: 8 characters reserve 6 but may decode to
    // 4, hence the resize to `written`.
    std::vector<unsigned char> bytes(text.size() / 4 * 3);
    std::size_t written = 0;
    if (mbedtls_base64_decode(bytes.data(), bytes.size(), &written, reinterpret_cast<const unsigned char*>(text.data()),
                              text.size()) != 0) {
        return {};
    }
    bytes.resize(written);
    return bytes;
}

}  // namespace engine::crypto
