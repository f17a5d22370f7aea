#pragma once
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

}  // namespace blockshot
