#include "challenge/BoardChoice.h"

namespace blockshot {

std::unique_ptr<BoardClient> ConnectBoard(const std::string& commandLine, const std::string& setting, std::string& problem) {
#ifdef __EMSCRIPTEN__
    // The page passes its own origin when the board's own server sent it; a board named in
    // the page's settings would be another site, which the browser does not let it reach.
    (void)setting;
    const std::string& url = commandLine;
#else
    const std::string& url = commandLine.empty() ? setting : commandLine;
#endif
    if (url.empty()) return nullptr;
    std::unique_ptr<BoardTransport> transport = MakeBoardTransport(url, problem);
    if (!transport) return nullptr;
    return std::make_unique<BoardClient>(std::move(transport));
}

}  // namespace blockshot
