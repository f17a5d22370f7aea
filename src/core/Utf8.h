#pragma once
#include <string_view>

namespace blockshot {

// Well-formed UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing past U+10FFFF. JSON
// text must be UTF-8, so a table's names are held to it when read and every string when a
// file is written.
bool IsUtf8(std::string_view text);

}  // namespace blockshot
