/*
 * Implements the crypto primitives on OpenSSL's EVP interface, with no state kept between calls.
 * Both AES directions get a context from NewCipher, then make one update and one final call into a
 * buffer sized for the worst case, which is cut to the bytes written at the end. AES and Base64
 * lengths are passed to OpenSSL as int, so those inputs must stay below 2 GiB.
 */
#include <openssl/evp.h>

#include <memory>

#include "platform/crypto/Crypto.h"

namespace engine::crypto {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// An empty pointer covers both a failed allocation and a failed setup, so callers need one test.
// Only the key's pointer is passed on, so the caller must supply all 32 bytes.
CipherContext NewCipher(std::string_view key, bool encrypt) {
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (ctx && EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                                 nullptr, encrypt ? 1 : 0) != 1) {
        ctx.reset();
    }
    return ctx;  // PKCS#7 padding is the EVP default
}

}  // namespace

bool EncryptAes256Ecb(std::string_view plain, std::string_view key, std::vector<unsigned char>& sealed) {
    CipherContext ctx = NewCipher(key, true);
    if (!ctx) return false;
    // Padding adds 1 to 16 bytes, so one extra block is enough: 20 bytes seal to 32, and 32 seal
    // to 48.
    sealed.assign(plain.size() + kAesBlockBytes, 0);
    int head = 0;
    int tail = 0;
    if (EVP_CipherUpdate(ctx.get(), sealed.data(), &head, reinterpret_cast<const unsigned char*>(plain.data()),
                         static_cast<int>(plain.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), sealed.data() + head, &tail) != 1) {
        return false;
    }
    sealed.resize(static_cast<std::size_t>(head + tail));
    return true;
}

DecryptResult DecryptAes256Ecb(const std::vector<unsigned char>& sealed, std::string_view key, std::string& plain) {
    CipherContext ctx = NewCipher(key, false);
    if (!ctx) return DecryptResult::Failed;
    plain.assign(sealed.size() + kAesBlockBytes, '\0');
    int head = 0;
    int tail = 0;
    if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &head, sealed.data(),
                         static_cast<int>(sealed.size())) != 1) {
        return DecryptResult::Failed;
    }
    // The padding is checked in this final step, which is why its failure is reported apart from
    // the others. `plain` holds a usable result only when Ok is returned.
    if (EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + head, &tail) != 1) {
        return DecryptResult::BadPadding;
    }
    plain.resize(static_cast<std::size_t>(head + tail));
    return DecryptResult::Ok;
}

bool Sha256(std::string_view data, unsigned char (&digest)[kSha256Bytes]) {
    unsigned int length = 0;
    return EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr) == 1 && length == kSha256Bytes;
}

void EncodeBase64(const unsigned char* data, std::size_t size, std::string& text) {
    // Four characters for every three bytes or part of them: 4 bytes give 8 characters.
    // EVP_EncodeBlock also writes a terminating zero, which lands on the string's own terminator.
    text.resize(4 * ((size + 2) / 3));
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data, static_cast<int>(size));
    text.resize(static_cast<std::size_t>(written));
}

std::vector<unsigned char> DecodeBase64(std::string_view text) {
    std::vector<unsigned char> bytes(text.size() / 4 * 3);
    const int written =
        EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    // A decoding failure therefore looks the same to the caller as empty text.
    if (written < 0) return {};
    // DecodeBlock counts the "=" padding as bytes; they are not part of the data.
    std::size_t padding = 0;
    // "TQ==" is counted as 3 bytes; its two "=" take off 2, leaving the single byte "M".
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    bytes.resize(static_cast<std::size_t>(written) - padding);
    return bytes;
}

}  // namespace engine::crypto
