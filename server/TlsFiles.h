#pragma once
#include <filesystem>
#include <string>

typedef struct ssl_ctx_st SSL_CTX;

namespace blockshot::board {

// The server's certificate and private key, put into an OpenSSL context. The key must be
// private to its owner: one any user of the machine may read is refused before it is read,
// since whoever holds it can pose as the board. A key with a passphrase is refused too (the
// server runs unattended). Errors name the files, never what is in them.
bool LoadTlsFiles(SSL_CTX& context, const std::filesystem::path& certFile, const std::filesystem::path& keyFile,
                  std::string& error);

}  // namespace blockshot::board
