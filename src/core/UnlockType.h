#pragma once
#include <cstdint>

namespace blockshot {

// How a suit is unlocked. There is no 2: the values are the ones the tables are written with.
enum class UnlockType : std::int32_t {
    score = 0,
    advertising = 1,
    christmas = 3,
};

}  // namespace blockshot
