#include "challenge/PadAlphabet.h"

#include <array>
#include <cstddef>

namespace blockshot {

namespace {

constexpr std::array<std::string_view, 6> kRows{
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "abcdefghijklmnopqrstuvwxyz",
    "0123456789",
    // A space first: names of two words are the common case.
    " .-_'&!?#@+*/()[]{}<>=~^%$\"`|\\,:;",
    "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ",
    "ßàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþÿ",
};

bool ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte length of the character that starts at `text[at]`.
std::size_t LengthAt(std::string_view text, std::size_t at) {
    std::size_t end = at + 1;
    while (end < text.size() && ContinuationByte(text[end])) ++end;
    return end - at;
}

std::string_view At(std::string_view row, std::size_t index) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < index; ++i) at += LengthAt(row, at);
    return row.substr(at, LengthAt(row, at));
}

std::size_t Count(std::string_view row) {
    std::size_t count = 0;
    for (const char c : row) count += ContinuationByte(c) ? 0 : 1;
    return count;
}

struct Place {
    std::size_t row;
    std::size_t index;
};

bool Find(std::string_view character, Place& place) {
    if (character.empty()) return false;
    for (std::size_t row = 0; row < kRows.size(); ++row) {
        std::size_t index = 0;
        for (std::size_t at = 0; at < kRows[row].size(); at += LengthAt(kRows[row], at), ++index) {
            if (kRows[row].substr(at, LengthAt(kRows[row], at)) == character) {
                place = {row, index};
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::string_view PadAlphabet::Start(std::string_view last) {
    Place place{0, 0};
    // A word starts with a capital.
    if (last != " ") Find(last, place);
    return At(kRows[place.row], 0);
}

std::string_view PadAlphabet::Next(std::string_view character) {
    Place place{0, 0};
    if (!Find(character, place)) return At(kRows[0], 0);
    const std::string_view row = kRows[place.row];
    return At(row, (place.index + 1) % Count(row));
}

std::string_view PadAlphabet::NextRow(std::string_view character) {
    Place place{0, 0};
    if (!Find(character, place)) return At(kRows[0], 0);
    const std::string_view row = kRows[(place.row + 1) % kRows.size()];
    const std::size_t count = Count(row);
    return At(row, place.index < count ? place.index : count - 1);
}

}  // namespace blockshot
