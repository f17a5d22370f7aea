// The board's words on the daily card's lines: broken between words, never mid-word, first
// after the reason's "what:", and nothing dropped before the last line.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "challenge/DetailLines.h"

namespace blockshot {
namespace {

TEST(DetailLines, BreakBetweenWordsFirstAfterTheColon) {
    struct Case {
        const char* detail;
        std::array<std::string, kDetailLines> lines;
    };
    for (const Case& c : {
             Case{"", {"", "", ""}},
             Case{"ON THE BOARD AS Ana K", {"ON THE BOARD AS Ana K", "", ""}},
             // Short enough for one line: the colon does not break it.
             Case{"refused: bad name", {"refused: bad name", "", ""}},
             Case{"the try was not played as sent: it ends at frame 1234567 with 91234567 points, not at 1234568 with 91234568",
                  {"the try was not played as sent:", "it ends at frame 1234567 with 91234567 points,", "not at 1234568 with 91234568"}},
             // More than the lines hold: the rest stays on the last, for its label to cut.
             Case{"a: bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb cc dd",
                  {"a:", "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", "cc dd"}},
         }) {
        SCOPED_TRACE(c.detail);
        EXPECT_EQ(DetailLines(c.detail), c.lines);
    }
}

}  // namespace
}  // namespace blockshot
