#pragma once
#include <string>
#include <vector>

#include "challenge/BoardAddress.h"
#include "challenge/BoardTransport.h"

namespace blockshot {

// The browser's way to the board: the page's own fetch. The browser sends the request and
// takes its answer on the page's one thread, between frames; the answer waits here until
// Poll hands it to the game, as the desktop's worker thread's answers do. A transport that
// goes takes its open requests with it: they are cut off and their answers never come.
class WebBoardTransport final : public BoardTransport {
public:
    WebBoardTransport(BoardAddress address, const BoardTransportOptions& options);
    ~WebBoardTransport() override;
    WebBoardTransport(const WebBoardTransport&) = delete;
    WebBoardTransport& operator=(const WebBoardTransport&) = delete;

    void Post(std::string path, std::string body, std::string contentType, Done done) override;
    void Get(std::string path, Done done) override;
    void Poll() override;

    // The page's answer to request `id`, `bodyBytes` and `errorBytes` long, both waiting in
    // the page to be copied in. Called by the page's script alone.
    void Answered(int id, int status, int bodyBytes, int errorBytes);

private:
    struct Open {
        int id = 0;
        Done done;
    };
    struct Finished {
        Done done;
        BoardReply reply;
    };

    void Send(const std::string& method, const std::string& path, const std::string& body, const std::string& contentType,
              Done done);

    BoardAddress m_address;
    int m_answerSeconds;
    std::vector<Open> m_open;
    std::vector<Finished> m_finished;
    std::vector<Finished> m_delivering;  // reused, so a quiet Poll allocates nothing
};

}  // namespace blockshot
