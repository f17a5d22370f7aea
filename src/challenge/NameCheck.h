#pragma once
#include <string>
#include <string_view>

namespace blockshot::board {

constexpr int kMaxNameCharacters = 16;

// A player's name on the board: 1 to 16 characters of UTF-8, none of them a control
// character, not starting or ending with a space. Empty when `name` is one; else why not.
// Names are stored as given and only ever sent out escaped (JSON), never as markup.
std::string NameProblem(std::string_view name);

}  // namespace blockshot::board
