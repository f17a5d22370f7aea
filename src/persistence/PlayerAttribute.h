#pragma once
#include <cstdint>
#include <string>

namespace blockshot {

// One attribute as saved: the player's level and the price of the next one.
struct PlayerAttribute {
    std::string name;
    std::int32_t level = 0;
    float expend = 0.0f;
};

}  // namespace blockshot
