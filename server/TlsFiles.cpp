#include "TlsFiles.h"

#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace blockshot::board {

namespace {

// OpenSSL's own reason for the last failure, without any of the file's contents.
std::string OpensslReason() {
    const unsigned long code = ERR_peek_last_error();
    ERR_clear_error();
    if (code == 0) return "not a PEM file";
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

// Declines any passphrase prompt: OpenSSL would otherwise ask on the terminal.
int NoPassphrase(char*, int, int, void*) { return 0; }

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool LoadKey(SSL_CTX& context, const std::filesystem::path& keyFile, std::string& error) {
    // The mode is read from the very file that is then read, not from its name a second time.
    const int fd = ::open(keyFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open the key " + keyFile.string();
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> file(::fdopen(fd, "r"));
    if (!file) {
        ::close(fd);
        error = "cannot open the key " + keyFile.string();
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = "the key " + keyFile.string() + " is not a file";
        return false;
    }
    if ((status.st_mode & (S_IROTH | S_IWOTH)) != 0) {
        error = "the key " + keyFile.string() + " can be read by every user of this machine: make it private first (chmod 600 " +
                keyFile.string() + ")";
        return false;
    }
    EVP_PKEY* key = PEM_read_PrivateKey(file.get(), nullptr, NoPassphrase, nullptr);
    if (!key) {
        error = "cannot read the key " + keyFile.string() + " (a PEM key without a passphrase): " + OpensslReason();
        return false;
    }
    const bool used = SSL_CTX_use_PrivateKey(&context, key) == 1;
    EVP_PKEY_free(key);
    if (!used) {
        error = "cannot use the key " + keyFile.string() + ": " + OpensslReason();
        return false;
    }
    return true;
}

}  // namespace

bool LoadTlsFiles(SSL_CTX& context, const std::filesystem::path& certFile, const std::filesystem::path& keyFile,
                  std::string& error) {
    ERR_clear_error();
    // Browsers have left anything older behind; so does the board.
    SSL_CTX_set_min_proto_version(&context, TLS1_2_VERSION);
    SSL_CTX_set_options(&context, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION);
    if (SSL_CTX_use_certificate_chain_file(&context, certFile.c_str()) != 1) {
        error = "cannot read the certificate " + certFile.string() + ": " + OpensslReason();
        return false;
    }
    if (!LoadKey(context, keyFile, error)) return false;
    if (SSL_CTX_check_private_key(&context) != 1) {
        ERR_clear_error();
        error = "the key " + keyFile.string() + " does not belong to the certificate " + certFile.string();
        return false;
    }
    return true;
}

}  // namespace blockshot::board
