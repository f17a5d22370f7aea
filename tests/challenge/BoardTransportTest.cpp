#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "challenge/BoardAddress.h"
#include "challenge/HttpBoardTransport.h"

namespace blockshot {
namespace {

using namespace std::chrono_literals;

TEST(BoardAddress, TakesPlainHttpAndHttpsAddressesApartAndRefusesTheRest) {
    struct Case {
        const char* url;
        const char* origin;  // null: refused
        const char* basePath;
        const char* why;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080", "/", nullptr},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080", "/", nullptr},
        {"https://board.example/blockshot", "https://board.example", "/blockshot/", nullptr},
        {"https://[::1]:8443/a/b/", "https://[::1]:8443", "/a/b/", nullptr},
        {"ftp://board.example", nullptr, nullptr, "http:// or https://"},
        {"board.example:8080", nullptr, nullptr, "http:// or https://"},
        {"http://", nullptr, nullptr, "names no host"},
        {"http://me:secret@board.example", nullptr, nullptr, "user or a password"},
        {"http://board.example:0", nullptr, nullptr, "port"},
        {"http://board.example:99999", nullptr, nullptr, "port"},
        {"http://board.example:80x", nullptr, nullptr, "port"},
        {"http://board.example/?x=1", nullptr, nullptr, "query"},
        {"http://bo ard.example", nullptr, nullptr, "names no host"},
        {"http://board.example/a b", nullptr, nullptr, "odd character"},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<BoardAddress> address = BoardAddress::Parse(c.url, error);
        if (c.origin) {
            ASSERT_TRUE(address) << c.url << ": " << error;
            EXPECT_EQ(address->origin, c.origin) << c.url;
            EXPECT_EQ(address->basePath, c.basePath) << c.url;
        } else {
            EXPECT_FALSE(address) << c.url;
            EXPECT_NE(error.find(c.why), std::string::npos) << c.url << ": " << error;
            EXPECT_NE(error.find(c.url), std::string::npos) << error;
        }
    }
}

// A board on a port of its own, in this process, answering as the test says.
class LocalBoard {
public:
    LocalBoard() {
        m_server.Get("/base/api/daily/2026-12-26", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("{\"around\":\"" + req.get_param_value("around") + "\"}", "application/json");
        });
        m_server.Post("/base/api/daily", [](const httplib::Request& req, httplib::Response& res) {
            res.status = 422;
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        m_server.Get("/base/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(m_mutex);
            m_slowStarted = true;
            m_changed.notify_all();
            m_changed.wait_for(lock, 60s, [this] { return m_released; });
            m_slowGaveUp = !m_released;
            res.set_content("late", "text/plain");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~LocalBoard() {
        Release();
        m_server.stop();
        m_thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/base"; }
    void WaitForSlowRequest() {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, 60s, [this] { return m_slowStarted; });
    }
    bool slowGaveUp() {
        std::lock_guard lock(m_mutex);
        return m_slowGaveUp;
    }
    void Release() {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_slowStarted = false;
    bool m_released = false;
    bool m_slowGaveUp = false;
};

// Polls as the frame loop would until `done`, for at most a minute of frames.
template <typename Condition>
void PollUntil(BoardTransport& transport, Condition done) {
    for (int frame = 0; frame < 6000 && !done(); ++frame) {
        transport.Poll();
        std::this_thread::sleep_for(10ms);
    }
}

TEST(HttpBoardTransport, AnswersArriveOnlyThroughPollWithTheirStatusAndBody) {
    LocalBoard board;
    std::string error;
    std::unique_ptr<BoardTransport> transport = MakeBoardTransport(board.url(), {}, error);
    ASSERT_TRUE(transport) << error;
    std::vector<BoardReply> replies;
    transport->Get("api/daily/2026-12-26?around=Ana", [&](const BoardReply& r) { replies.push_back(r); });
    transport->Post("api/daily", "{\"name\":\"Ana\"}", "application/json", [&](const BoardReply& r) { replies.push_back(r); });
    // However long the answers take, nothing is called back outside Poll.
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(replies.empty());
    PollUntil(*transport, [&] { return replies.size() == 2; });
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].status, 200);
    EXPECT_EQ(replies[0].body, "{\"around\":\"Ana\"}");
    EXPECT_EQ(replies[1].status, 422);  // a refusal is an answer: the board was reached
    EXPECT_TRUE(replies[1].reached());
    EXPECT_EQ(replies[1].body, "application/json|{\"name\":\"Ana\"}");
}

TEST(HttpBoardTransport, NothingListeningIsAnUnreachedBoardWithAReason) {
    // A port that was free a moment ago and has nobody listening on it now.
    int freePort = 0;
    {
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
        freePort = ntohs(address.sin_port);
        close(probe);
    }
    std::string error;
    std::unique_ptr<BoardTransport> transport = MakeBoardTransport("http://127.0.0.1:" + std::to_string(freePort), {}, error);
    ASSERT_TRUE(transport) << error;
    std::optional<BoardReply> reply;
    transport->Get("api/daily/2026-12-26", [&](const BoardReply& r) { reply = r; });
    PollUntil(*transport, [&] { return reply.has_value(); });
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->reached());
    EXPECT_NE(reply->error.find("cannot be reached"), std::string::npos) << reply->error;
}

TEST(HttpBoardTransport, ABoardSilentPastTheAnswerLimitIsUnreachedAndTheNextRequestStillGoes) {
    LocalBoard board;
    std::string error;
    BoardTransportOptions options;
    options.answerSeconds = 1;
    std::unique_ptr<BoardTransport> transport = MakeBoardTransport(board.url(), options, error);
    ASSERT_TRUE(transport) << error;
    std::vector<BoardReply> replies;
    transport->Get("slow", [&](const BoardReply& r) { replies.push_back(r); });
    transport->Get("api/daily/2026-12-26?around=Ana", [&](const BoardReply& r) { replies.push_back(r); });
    PollUntil(*transport, [&] { return replies.size() == 2; });
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_FALSE(replies[0].reached());
    EXPECT_NE(replies[0].error.find("cannot be reached (no answer came within 1 s)"), std::string::npos) << replies[0].error;
    // The board still held the answer: the game gave up on it, not the board.
    EXPECT_FALSE(board.slowGaveUp());
    EXPECT_EQ(replies[1].status, 200);
}

TEST(HttpBoardTransport, GoingAwayCutsAnOpenRequestShortAndCallsNothingBack) {
    LocalBoard board;
    std::string error;
    bool called = false;
    {
        std::unique_ptr<BoardTransport> transport = MakeBoardTransport(board.url(), {}, error);
        ASSERT_TRUE(transport) << error;
        transport->Get("slow", [&](const BoardReply&) { called = true; });
        transport->Get("api/daily/2026-12-26", [&](const BoardReply&) { called = true; });
        board.WaitForSlowRequest();
    }
    // The transport did not wait for the held answer: the board still holds it.
    EXPECT_FALSE(board.slowGaveUp());
    EXPECT_FALSE(called);
}

TEST(HttpBoardTransport, ABadAddressMakesNoTransport) {
    std::string error;
    EXPECT_FALSE(MakeBoardTransport("localhost:8080", {}, error));
    EXPECT_NE(error.find("http://"), std::string::npos) << error;
}

}  // namespace
}  // namespace blockshot
