#include "challenge/DetailLines.h"

namespace blockshot {

std::array<std::string, kDetailLines> DetailLines(std::string_view detail) {
    std::array<std::string, kDetailLines> lines;
    std::size_t line = 0;
    // A reason too long for one line reads "what:" on a line of its own.
    bool breakAtColon = detail.size() > kDetailLineLength;
    while (!detail.empty()) {
        const std::size_t space = detail.find(' ');
        const std::string_view word = detail.substr(0, space);
        detail = space == std::string_view::npos ? std::string_view() : detail.substr(space + 1);
        std::string& current = lines[line];
        const bool last = line + 1 == kDetailLines;
        if (!current.empty() && !last && current.size() + 1 + word.size() > kDetailLineLength) {
            ++line;
        } else if (!current.empty()) {
            current += ' ';
        }
        lines[line] += word;
        if (breakAtColon && !word.empty() && word.back() == ':' && line + 1 < kDetailLines && !detail.empty()) {
            breakAtColon = false;
            ++line;
        }
    }
    return lines;
}

}  // namespace blockshot
