#include "challenge/HttpBoardTransport.h"

#include <httplib.h>

namespace blockshot {

namespace {

// Why a request got no answer, in the words of the one who can mend it; the library's own
// name of the error for the rest.
std::string WhyUnreached(httplib::Error error, int answerSeconds) {
    switch (error) {
        case httplib::Error::Connection: return "nothing answers there";
        case httplib::Error::ConnectionTimeout:
            return "no connection within " + std::to_string(HttpBoardTransport::kConnectSeconds) + " s";
        case httplib::Error::Read: return "no answer came within " + std::to_string(answerSeconds) + " s";
        case httplib::Error::SSLServerVerification: return "its certificate is not one the game trusts";
        case httplib::Error::SSLLoadingCerts: return "the certificates to trust cannot be read";
        default: return httplib::to_string(error);
    }
}

}  // namespace

std::unique_ptr<BoardTransport> MakeBoardTransport(const std::string& baseUrl, const BoardTransportOptions& options,
                                                   std::string& error) {
    std::optional<BoardAddress> address = BoardAddress::Parse(baseUrl, error);
    if (!address) return nullptr;
    return std::make_unique<HttpBoardTransport>(std::move(*address), options);
}

HttpBoardTransport::HttpBoardTransport(BoardAddress address, const BoardTransportOptions& options)
    : m_address(std::move(address)),
      m_answerSeconds(options.answerSeconds),
      m_client(std::make_unique<httplib::Client>(m_address.origin)) {
    m_client->set_connection_timeout(kConnectSeconds, 0);
    m_client->set_read_timeout(options.answerSeconds, 0);
    m_client->set_write_timeout(options.answerSeconds, 0);
    // In place of the system's certificates, never beside a check turned off.
    if (!options.trustedCaFile.empty()) m_client->set_ca_cert_path(options.trustedCaFile.string());
    m_client->enable_server_certificate_verification(true);
    m_worker = std::thread([this] { Work(); });
}

HttpBoardTransport::~HttpBoardTransport() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_requests.clear();
    }
    m_wake.notify_one();
    // Breaks off a request in flight rather than wait for its answer.
    m_client->stop();
    m_worker.join();
}

void HttpBoardTransport::Post(std::string path, std::string body, std::string contentType, Done done) {
    Queue({true, std::move(path), std::move(body), std::move(contentType), std::move(done)});
}

void HttpBoardTransport::Get(std::string path, Done done) { Queue({false, std::move(path), {}, {}, std::move(done)}); }

void HttpBoardTransport::Queue(Request request) {
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(std::move(request));
    }
    m_wake.notify_one();
}

void HttpBoardTransport::Poll() {
    if (!m_anyFinished.load(std::memory_order_acquire)) return;
    {
        std::lock_guard lock(m_mutex);
        m_delivering.swap(m_finished);
        m_anyFinished.store(false, std::memory_order_relaxed);
    }
    // A callback may queue the next request: the lock is not held while they run.
    for (Finished& finished : m_delivering) finished.done(finished.reply);
    m_delivering.clear();
}

void HttpBoardTransport::Work() {
    for (;;) {
        Request request;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_requests.empty(); });
            if (m_stopping) return;
            request = std::move(m_requests.front());
            m_requests.pop_front();
        }
        BoardReply reply = Send(request);
        std::lock_guard lock(m_mutex);
        if (m_stopping) return;
        m_finished.push_back({std::move(request.done), std::move(reply)});
        m_anyFinished.store(true, std::memory_order_release);
    }
}

BoardReply HttpBoardTransport::Send(const Request& request) {
    const std::string path = m_address.PathOf(request.path);
    httplib::Result result = request.post ? m_client->Post(path, request.body, request.contentType) : m_client->Get(path);
    BoardReply reply;
    if (!result) {
        reply.error = "the board at " + m_address.origin + " cannot be reached (" + WhyUnreached(result.error(), m_answerSeconds) + ")";
        return reply;
    }
    reply.status = result->status;
    reply.body = result->body;
    return reply;
}

}  // namespace blockshot
