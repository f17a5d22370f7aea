#include "challenge/NameCheck.h"

#include <cstdint>

namespace blockshot::board {

namespace {

// The code point at `text[i]` (advancing i past it); false for anything that is not UTF-8 in
// its shortest form or is a surrogate or beyond U+10FFFF.
bool NextCodePoint(std::string_view text, std::size_t& i, std::uint32_t& code) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    int length = 0;
    if (lead < 0x80) {
        code = lead;
        length = 1;
    } else if ((lead & 0xE0) == 0xC0) {
        code = lead & 0x1F;
        length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
        code = lead & 0x0F;
        length = 3;
    } else if ((lead & 0xF8) == 0xF0) {
        code = lead & 0x07;
        length = 4;
    } else {
        return false;
    }
    if (i + length > text.size()) return false;
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return false;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
    return true;
}

bool Control(std::uint32_t code) {
    return code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0) || code == 0x2028 || code == 0x2029 ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) || code == 0xFEFF;
}

}  // namespace

std::string NameProblem(std::string_view name) {
    if (name.empty()) return "a name needs 1 to 16 characters";
    int count = 0;
    for (std::size_t i = 0; i < name.size();) {
        std::uint32_t code = 0;
        if (!NextCodePoint(name, i, code)) return "a name must be UTF-8 text";
        if (Control(code)) return "a name cannot hold control or direction characters";
        if (++count > kMaxNameCharacters) return "a name needs 1 to 16 characters";
    }
    if (name.front() == ' ' || name.back() == ' ') return "a name cannot start or end with a space";
    return {};
}

}  // namespace blockshot::board
