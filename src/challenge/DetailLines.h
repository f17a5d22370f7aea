#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace blockshot {

// The board's own words under the daily card's headline, laid on the card's lines at a size
// a phone player reads: a line breaks between words, first after a reason's "what:" part.
// What the last line cannot hold is left to the label's cut (the log keeps the whole line).
inline constexpr std::size_t kDetailLines = 3;
// About as many characters as a detail line holds at its size.
inline constexpr std::size_t kDetailLineLength = 46;

// The lines' labels on the card, top first.
inline constexpr std::array<const char*, kDetailLines> kDetailNames{"Detail", "Detail2", "Detail3"};

std::array<std::string, kDetailLines> DetailLines(std::string_view detail);

}  // namespace blockshot
