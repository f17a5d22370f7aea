#pragma once
#include <string_view>

namespace blockshot {

// What a pad spells a name with, having no letters of its own: the characters in rows
// (capitals, small letters, digits, a space and marks, accented capitals, accented small
// letters), stepped through one press at a time. Every character here is one the board takes
// inside a name. A character is one UTF-8 code point, given and returned as its bytes.
class PadAlphabet {
public:
    // The one a new character starts as after `last` (the name's last character, empty for
    // none): the first of the same row, so a small-letter name goes on in small letters; a
    // capital A at the start and after a space.
    static std::string_view Start(std::string_view last);
    // The next of the same row, round at its end. A character of no row (typed on a
    // keyboard) turns into the first capital.
    static std::string_view Next(std::string_view character);
    // The same place in the next row, round past the last row (B to b to 1 ...); where the
    // next row is shorter, its last character.
    static std::string_view NextRow(std::string_view character);
};

}  // namespace blockshot
