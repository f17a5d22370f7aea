#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

namespace blockshot {

// Banked totals and prices stay finite however long a player plays (or however a save was
// edited): the JSON writer has no text for infinity, and a record holding one would be set
// aside at the next start.
inline float Saturated(float value) {
    if (std::isnan(value)) return 0.0f;
    constexpr float kMax = std::numeric_limits<float>::max();
    return std::clamp(value, -kMax, kMax);
}

inline float SaturatingAdd(float a, float b) { return Saturated(a + b); }

}  // namespace blockshot
