#include "challenge/BoardChoice.h"

namespace blockshot {

std::unique_ptr<BoardClient> ConnectBoard(const std::string& commandLine, const std::string& setting, std::string& problem) {
#ifdef __EMSCRIPTEN__
    // The page's board (its own origin, when the board's server sent it) needs the page's
    // transport; until it has one the browser plays without a board.
    (void)commandLine;
    (void)setting;
    (void)problem;
    return nullptr;
#else
    const std::string& url = commandLine.empty() ? setting : commandLine;
    if (url.empty()) return nullptr;
    std::unique_ptr<BoardTransport> transport = MakeBoardTransport(url, problem);
    if (!transport) return nullptr;
    return std::make_unique<BoardClient>(std::move(transport));
#endif
}

}  // namespace blockshot
