#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The primitives sealed and fingerprinted files need, from an audited library: OpenSSL's libcrypto on the
// desktop, mbedtls on the web. Both give the same bytes for the same input, so a file sealed
// by one target opens on the other.
namespace engine::crypto {

inline constexpr std::size_t kAes256KeyBytes = 32;
inline constexpr std::size_t kAesBlockBytes = 16;

// AES-256-ECB with PKCS#7 padding. `key` must be kAes256KeyBytes long. False if the library
// fails.
bool EncryptAes256Ecb(std::string_view plain, std::string_view key, std::vector<unsigned char>& sealed);

enum class DecryptResult { Ok, Failed, BadPadding };
// The inverse; `sealed` is a whole number of blocks. BadPadding for a wrong key or damaged
// data (nearly always: about one wrong key in 256 ends in padding that looks right).
DecryptResult DecryptAes256Ecb(const std::vector<unsigned char>& sealed, std::string_view key, std::string& plain);

inline constexpr std::size_t kSha256Bytes = 32;
// The SHA-256 digest of `data` into `digest`. False if the library fails.
bool Sha256(std::string_view data, unsigned char (&digest)[kSha256Bytes]);

// Standard Base64 with "=" padding, into `text` (replacing what it held, keeping its storage).
void EncodeBase64(const unsigned char* data, std::size_t size, std::string& text);
// `text` must already be well formed (alphabet only, length a multiple of four, "=" only as
// the last one or two characters): the libraries differ in what else they let through.
std::vector<unsigned char> DecodeBase64(std::string_view text);

}  // namespace engine::crypto
