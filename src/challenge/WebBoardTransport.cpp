#include "challenge/WebBoardTransport.h"

#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace blockshot {

namespace {

// Starts a request and returns its id. The page keeps what it needs of the request (the body
// is copied out of the game's memory at once) and, once answered, the answer until taken.
EM_JS(int, StartFetch, (WebBoardTransport* transport, const char* method, const char* url, const char* body,
                        int bodyBytes, const char* contentType, int seconds), {
    const open = Module.boardRequests || (Module.boardRequests = { next: 1, byId: new Map() });
    const id = open.next++;
    const controller = new AbortController();
    const request = { transport: transport, controller: controller, body: null, error: null };
    request.timer = setTimeout(function () { controller.abort(); }, seconds * 1000);
    open.byId.set(id, request);
    const options = { method: UTF8ToString(method), cache: "no-store", credentials: "same-origin", signal: controller.signal };
    if (options.method === "POST") {
        options.body = HEAPU8.slice(body, body + bodyBytes);
        options.headers = { "Content-Type": UTF8ToString(contentType) };
    }
    const encoder = new TextEncoder();
    function answer(status, bytes, error) {
        if (open.byId.get(id) !== request) return;  // its transport has gone meanwhile
        clearTimeout(request.timer);
        request.body = bytes;
        request.error = encoder.encode(error);
        Module["_blockshot_board_answered"](transport, id, status, bytes.length, request.error.length);
    }
    fetch(UTF8ToString(url), options)
        .then(function (response) {
            return response.arrayBuffer().then(function (buffer) { answer(response.status, new Uint8Array(buffer), ""); });
        })
        .catch(function (error) {
            const why = controller.signal.aborted ? "no answer within " + seconds + " s" : String(error && error.message || error);
            answer(0, new Uint8Array(0), why);
        });
    return id;
});

// Copies request `id`"s answer into the game"s buffers and lets the page forget it.
EM_JS(void, TakeAnswer, (int id, char* body, char* error), {
    const open = Module.boardRequests;
    const request = open.byId.get(id);
    open.byId.delete(id);
    HEAPU8.set(request.body, body);
    HEAPU8.set(request.error, error);
});

// Cuts off every request of `transport` still open.
EM_JS(void, ForgetRequests, (WebBoardTransport* transport), {
    const open = Module.boardRequests;
    if (!open) return;
    open.byId.forEach(function (request, id) {
        if (request.transport !== transport) return;
        clearTimeout(request.timer);
        request.controller.abort();
        open.byId.delete(id);
    });
});

}  // namespace

std::unique_ptr<BoardTransport> MakeBoardTransport(const std::string& baseUrl, const BoardTransportOptions& options,
                                                   std::string& error) {
    std::optional<BoardAddress> address = BoardAddress::Parse(baseUrl, error);
    if (!address) return nullptr;
    return std::make_unique<WebBoardTransport>(std::move(*address), options);
}

WebBoardTransport::WebBoardTransport(BoardAddress address, const BoardTransportOptions& options)
    : m_address(std::move(address)), m_answerSeconds(options.answerSeconds) {}

WebBoardTransport::~WebBoardTransport() { ForgetRequests(this); }

void WebBoardTransport::Post(std::string path, std::string body, std::string contentType, Done done) {
    Send("POST", path, body, contentType, std::move(done));
}

void WebBoardTransport::Get(std::string path, Done done) { Send("GET", path, {}, {}, std::move(done)); }

void WebBoardTransport::Send(const std::string& method, const std::string& path, const std::string& body,
                             const std::string& contentType, Done done) {
    const std::string url = m_address.origin + m_address.PathOf(path);
    const int id = StartFetch(this, method.c_str(), url.c_str(), body.data(), static_cast<int>(body.size()),
                              contentType.c_str(), m_answerSeconds);
    m_open.push_back({id, std::move(done)});
}

void WebBoardTransport::Answered(int id, int status, int bodyBytes, int errorBytes) {
    const auto open = std::find_if(m_open.begin(), m_open.end(), [id](const Open& o) { return o.id == id; });
    if (open == m_open.end()) return;
    Finished finished{std::move(open->done), {}};
    m_open.erase(open);
    std::string error(static_cast<std::size_t>(errorBytes), '\0');
    finished.reply.body.resize(static_cast<std::size_t>(bodyBytes));
    TakeAnswer(id, finished.reply.body.data(), error.data());
    finished.reply.status = status;
    if (status == 0) finished.reply.error = "the board at " + m_address.origin + " cannot be reached (" + error + ")";
    m_finished.push_back(std::move(finished));
}

void WebBoardTransport::Poll() {
    if (m_finished.empty()) return;
    m_delivering.swap(m_finished);
    // A callback may send the next request; it then waits for the next Poll.
    for (Finished& finished : m_delivering) finished.done(finished.reply);
    m_delivering.clear();
}

}  // namespace blockshot

// The page's script calls in here with each answer (see StartFetch).
extern "C" EMSCRIPTEN_KEEPALIVE void blockshot_board_answered(blockshot::WebBoardTransport* transport, int id, int status,
                                                              int bodyBytes, int errorBytes) {
    transport->Answered(id, status, bodyBytes, errorBytes);
}
