#pragma once
#include <cstdint>

namespace blockshot {

// What a suit dresses: the shooter or its bullets.
enum class SuitType : std::int32_t {
    equip = 0,
    weapon = 1,
};

}  // namespace blockshot
