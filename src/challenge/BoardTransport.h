#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace blockshot {

// What the board answered to one request. `status` 0 means it was not reached at all (no
// network, nothing listening, a timeout, a certificate that does not hold); `error` then
// says why, in words a player may read.
struct BoardReply {
    int status = 0;
    std::string body;
    std::string error;

    bool reached() const { return status != 0; }
};

// The way to the board: requests against its base URL, each path relative to it
// ("api/daily"). A request runs in the background; its callback runs only inside Poll, on
// the game thread, so a frame never waits on the network and game state is touched from one
// thread only. Callbacks of requests still open when the transport goes are never called.
class BoardTransport {
public:
    using Done = std::function<void(const BoardReply&)>;

    virtual ~BoardTransport() = default;

    virtual void Post(std::string path, std::string body, std::string contentType, Done done) = 0;
    virtual void Get(std::string path, Done done) = 0;
    // Runs the callbacks of the requests finished since the last call. Called every frame:
    // with nothing finished it allocates nothing and takes no lock.
    virtual void Poll() = 0;
};

// How long the game waits on the board, and whom it trusts to vouch for it.
struct BoardTransportOptions {
    // An answer to a try comes after the board has played it again, perhaps behind others;
    // one that has not come by then never will, as far as the player is concerned.
    static constexpr int kDefaultAnswerSeconds = 90;
    int answerSeconds = kDefaultAnswerSeconds;
    // A PEM file of certificates to check an HTTPS board against instead of the system's
    // (a board with a self-signed certificate); empty: the system's. The browser keeps its
    // own trust and ignores this.
    std::filesystem::path trustedCaFile;
};

// This build's transport to the board at `baseUrl`: on the desktop HTTP or HTTPS on a
// worker thread, in the browser the page's fetch. Null, with `error` saying why, when the
// address cannot be used.
std::unique_ptr<BoardTransport> MakeBoardTransport(const std::string& baseUrl, const BoardTransportOptions& options,
                                                   std::string& error);

}  // namespace blockshot
