#pragma once
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "challenge/BoardTransport.h"

namespace blockshot {

// A board a test answers by hand: every request is kept as sent, and an answer given with
// Answer reaches its caller at the next Poll, as a real transport's would.
class FakeBoardTransport final : public BoardTransport {
public:
    struct Sent {
        bool post = false;
        std::string path;
        std::string body;
        std::string contentType;
    };

    void Post(std::string path, std::string body, std::string contentType, Done done) override {
        m_sent.push_back({true, std::move(path), std::move(body), std::move(contentType)});
        m_open.push_back(std::move(done));
    }
    void Get(std::string path, Done done) override {
        m_sent.push_back({false, std::move(path), {}, {}});
        m_open.push_back(std::move(done));
    }
    void Poll() override {
        std::vector<std::pair<Done, BoardReply>> ready;
        ready.swap(m_answered);
        for (auto& [done, reply] : ready) done(reply);
    }

    // Answers the oldest open request.
    void Answer(int status, std::string body) {
        BoardReply reply;
        reply.status = status;
        reply.body = std::move(body);
        AnswerWith(std::move(reply));
    }
    void Unreachable() {
        BoardReply reply;
        reply.error = "the board at http://board.test cannot be reached (Connection)";
        AnswerWith(std::move(reply));
    }

    const std::vector<Sent>& sent() const { return m_sent; }
    std::size_t open() const { return m_open.size(); }

private:
    void AnswerWith(BoardReply reply) {
        m_answered.emplace_back(std::move(m_open.front()), std::move(reply));
        m_open.pop_front();
    }

    std::vector<Sent> m_sent;
    std::deque<Done> m_open;
    std::vector<std::pair<Done, BoardReply>> m_answered;
};

}  // namespace blockshot
