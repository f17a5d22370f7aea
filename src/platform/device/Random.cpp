#include "platform/device/Random.h"

#include <cmath>
#include <utility>

namespace engine {

int Random::RangeInclusive(int minInclusive, int maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxInclusive) - minInclusive) + 1;
    constexpr std::uint64_t kWords = std::uint64_t{1} << 32;
    // Words at and above the last whole multiple of the span would favour the low values:
    // they are drawn again. At most half of all words are ever refused.
    const std::uint64_t limit = kWords - kWords % span;
    std::uint64_t word = m_engine();
    while (word >= limit) word = m_engine();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(word % span));
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // 24 bits fill a float's mantissa: every step of 2^-24 in [0, 1) is equally likely.
    const float unit = static_cast<float>(m_engine() >> 8) * 0x1p-24f;
    const float value = min + (max - min) * unit;
    // Rounding can land the top of the range on max itself.
    return value < max ? value : std::nextafter(max, min);
}

}  // namespace engine
