#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace blockshot {

// One row shape of the enemy table; a plain value, copied when read from the list.
struct EnemyState {
    std::int32_t id = 0;
    std::int32_t col = 0;       // equal columns the screen width is cut into
    float width = 0.0f;         // grid cell, layout units
    float height = 0.0f;
    std::vector<std::string> count;  // block id per slot, left to right; "0" is an empty slot
};

// The rows of the enemy table the play field takes, by position (0-based): the opening rows,
// the common row and the three rarer ones. The loader refuses a table too short for them.
struct EnemyRows {
    static constexpr std::size_t kOpening = 1;
    static constexpr std::size_t kCommon = 3;
    static constexpr std::size_t kRareFirst = 4;
    static constexpr std::size_t kRareLast = 6;
    static constexpr std::size_t kNeeded = kRareLast + 1;
};

}  // namespace blockshot
