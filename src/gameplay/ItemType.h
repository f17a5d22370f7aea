#pragma once
#include <cstdint>

namespace blockshot {

// What a pickup gives: a power-up, or a suit for the shooter or for its bullets.
enum class ItemType : std::int32_t {
    buff = 0,
    equip = 1,
    weapon = 2,
};

}  // namespace blockshot
