#include "persistence/JsonSaver.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "BuildSettings.h"
#include "platform/crypto/Crypto.h"

namespace blockshot {

namespace {

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Base64 decoders differ in what else they let through, so the text is checked here first:
// groups of four, alphabet only, "=" only as the last one or two characters.
std::vector<unsigned char> DecodeBase64(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (text.empty() || text.size() % 4 != 0) throw SaveFileError("not Base64: length is not a multiple of 4");
    std::size_t padding = 0;
    if (text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsBase64Char(text[i])) throw SaveFileError("not Base64: unexpected character at " + std::to_string(i));
    }
    return engine::crypto::DecodeBase64(text);
}

void CheckKey(std::string_view key) {
    if (key.size() != engine::crypto::kAes256KeyBytes) throw SaveFileError("the save key must be 32 bytes");
}

// Names the file without its folder: the reason is shown to the player, and the folder is
// the data folder every log line already lives in.
[[noreturn]] void FailIo(const std::string& what, const std::string& path) {
    const int error = errno;
    throw SaveFileError(what + " " + std::filesystem::path(path).filename().string() + ": " + std::strerror(error));
}

bool WriteAll(int fd, std::string_view content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A half-written temporary file is no use to anyone and holds space a full disk needs back.
[[noreturn]] void FailTemp(int fd, const std::string& temp, const char* what, const std::string& named) {
    const int error = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    errno = error;
    FailIo(what, named);
}

}  // namespace

JsonSaver::Target::Target(std::string fileName)
    : file(std::move(fileName)), temp(file + ".tmp"), folder(std::filesystem::path(file).parent_path().string()) {
    if (folder.empty()) folder = ".";
}

std::string_view JsonSaver::Key() { return BuildSettings::kSaveKey; }

std::string JsonSaver::RijndaelEncrypt(std::string_view pString, std::string_view pKey) {
    std::vector<unsigned char> sealed;
    std::string text;
    RijndaelEncrypt(pString, pKey, sealed, text);
    return text;
}

void JsonSaver::RijndaelEncrypt(std::string_view pString, std::string_view pKey, std::vector<unsigned char>& sealed,
                                std::string& text) {
    CheckKey(pKey);
    if (!engine::crypto::EncryptAes256Ecb(pString, pKey, sealed)) throw SaveFileError("encryption failed");
    engine::crypto::EncodeBase64(sealed.data(), sealed.size(), text);
}

std::string JsonSaver::RijndaelDecrypt(std::string_view pString, std::string_view pKey) {
    CheckKey(pKey);
    const std::vector<unsigned char> sealed = DecodeBase64(pString);
    if (sealed.empty() || sealed.size() % engine::crypto::kAesBlockBytes != 0) {
        throw SaveFileError("the sealed data is not a whole number of cipher blocks");
    }
    std::string plain;
    switch (engine::crypto::DecryptAes256Ecb(sealed, pKey, plain)) {
    case engine::crypto::DecryptResult::Ok:
        return plain;
    case engine::crypto::DecryptResult::BadPadding:
        throw SaveFileError("bad padding after decryption (wrong key or damaged file)");
    case engine::crypto::DecryptResult::Failed:
        break;
    }
    throw SaveFileError("decryption failed");
}

std::string JsonSaver::ReadFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) FailIo("cannot open", fileName);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) FailIo("cannot read", fileName);
    return buffer.str();
}

void JsonSaver::WriteFileAtomically(const std::string& fileName, std::string_view content) {
    WriteFileAtomically(Target(fileName), content);
}

void JsonSaver::WriteFileAtomically(const Target& target, std::string_view content) {
    const std::string& fileName = target.file;
    const std::string& temp = target.temp;
    // A temporary file left by a killed save is simply truncated and written again.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) FailIo("cannot create", temp);
    if (!WriteAll(fd, content)) FailTemp(fd, temp, "cannot write", temp);
    if (::fsync(fd) != 0) FailTemp(fd, temp, "cannot flush", temp);
    if (::close(fd) != 0) FailTemp(-1, temp, "cannot close", temp);
    if (std::rename(temp.c_str(), fileName.c_str()) != 0) FailTemp(-1, temp, "cannot replace", fileName);
    // The rename itself must reach the disk too, or a crash could bring the old name back empty.
    const int dir = ::open(target.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace blockshot
