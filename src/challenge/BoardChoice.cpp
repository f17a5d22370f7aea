#include "challenge/BoardChoice.h"

namespace blockshot {

std::unique_ptr<BoardClient> ConnectBoard(const std::string& commandLine, const DesktopSettings& settings, std::string& problem) {
#ifdef __EMSCRIPTEN__
    // The page passes its own origin when the board's own server sent it; a board named in
    // the page's settings would be another site, which the browser does not let it reach.
    const std::string& url = commandLine;
#else
    const std::string& url = commandLine.empty() ? settings.board : commandLine;
#endif
    if (url.empty()) return nullptr;
    BoardTransportOptions options;
    options.answerSeconds = settings.boardAnswerSeconds;
    options.trustedCaFile = settings.boardCaFile;
    std::unique_ptr<BoardTransport> transport = MakeBoardTransport(url, options, problem);
    if (!transport) return nullptr;
    return std::make_unique<BoardClient>(std::move(transport));
}

}  // namespace blockshot
