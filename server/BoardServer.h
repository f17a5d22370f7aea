#pragma once
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "BoardStore.h"
#include "RateLimiter.h"
#include "VerifyPool.h"
#include "WebFiles.h"

namespace httplib {
class Server;
}

namespace blockshot::board {

// The board's HTTP side: POST /api/daily takes a try and keeps it only once it has been
// played again to the same end; GET /api/daily/DAY[?around=NAME] gives the day's top ten
// and that player's place; GET /api/daily/DAY/ID/replay gives a kept try's replay. With a
// web folder, the game's web build is served beside them.
class BoardServer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 8080;  // 0: any free port
        std::filesystem::path webFolder;
        // Both set: HTTPS with this certificate and key (PEM), which a phone needs before it
        // installs the page; neither: plain HTTP.
        std::filesystem::path certFile;
        std::filesystem::path keyFile;
        int postsPerMinute = 10;
        int readsPerMinute = 600;
        int slowClientSeconds = 10;
    };

    BoardServer(Options options, BoardStore& store, VerifyPool& verifier);
    ~BoardServer();

    // Reads the certificate and key (when given) and the web build (when there is one), binds
    // and prints "blockshot-server: listening on http[s]://HOST:PORT/"; false with `error`
    // if it cannot.
    bool Bind(std::string& error);
    // Serves until Stop (from another thread or a signal handler's thread).
    void Run();
    void Stop();

    long long refusedTries() const { return m_refused; }

private:
    bool MakeHttp(std::string& error);
    void Routes();

    Options m_options;
    BoardStore& m_store;
    VerifyPool& m_verifier;
    RateLimiter m_posts;
    RateLimiter m_reads;
    std::unique_ptr<WebFiles> m_web;
    std::unique_ptr<httplib::Server> m_http;
    std::atomic<long long> m_refused{0};
};

}  // namespace blockshot::board
