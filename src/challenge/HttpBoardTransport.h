#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "challenge/BoardAddress.h"
#include "challenge/BoardTransport.h"

namespace httplib {
class Client;
}

namespace blockshot {

// The desktop's way to the board: one worker thread sends the requests in turn over
// cpp-httplib (HTTPS where the address says so, always checked: against the system's certificates or
// the ones the options name).
// Nothing it does blocks the caller; going away cuts an open request short.
class HttpBoardTransport final : public BoardTransport {
public:
    // A board that does not take the connection within this is as good as absent.
    static constexpr int kConnectSeconds = 5;

    HttpBoardTransport(BoardAddress address, const BoardTransportOptions& options);
    ~HttpBoardTransport() override;
    HttpBoardTransport(const HttpBoardTransport&) = delete;
    HttpBoardTransport& operator=(const HttpBoardTransport&) = delete;

    void Post(std::string path, std::string body, std::string contentType, Done done) override;
    void Get(std::string path, Done done) override;
    void Poll() override;

private:
    struct Request {
        bool post = false;
        std::string path;
        std::string body;
        std::string contentType;
        Done done;
    };
    struct Finished {
        Done done;
        BoardReply reply;
    };

    void Queue(Request request);
    void Work();
    BoardReply Send(const Request& request);

    BoardAddress m_address;
    int m_answerSeconds;
    std::unique_ptr<httplib::Client> m_client;  // the worker's; Stop may cut it from outside
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Request> m_requests;
    std::vector<Finished> m_finished;
    std::vector<Finished> m_delivering;  // the game thread's, reused
    std::atomic<bool> m_anyFinished{false};
    bool m_stopping = false;
    std::thread m_worker;
};

}  // namespace blockshot
