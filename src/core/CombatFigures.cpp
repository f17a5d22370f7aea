#include "core/CombatFigures.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/AttributeData.h"
#include "core/Define.h"

namespace blockshot {

namespace {

// Float to int by dropping the fraction, saturating instead of overflowing.
std::int32_t TruncateToInt(float value) {
    if (!(value > static_cast<float>(std::numeric_limits<std::int32_t>::min()))) {
        return std::isnan(value) ? 0 : std::numeric_limits<std::int32_t>::min();
    }
    if (value >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

void ApplyAttribute(const AttributeData& row, std::int32_t level, CombatFigures& figures) {
    // All in floats, in the order written, as the tables were tuned against.
    const float l = static_cast<float>(level);
    const float coef = row.levelCoefficient;
    if (row.name == Define::AttackName) {
        figures.attack = TruncateToInt(l * coef);
    } else if (row.name == Define::SpeedName) {
        figures.interval = l * 0.2f * coef * -3.0f + 0.2f;
        const float base = CombatFigures::kBaseBulletSpeed;
        figures.bulletSpeed = base + base * l * coef * 6.0f;
    } else if (row.name == Define::CritName) {
        figures.crit = l * 0.2f * coef;
    }
}

float CritChance(float threshold) {
    const float share = (threshold - kCritRollLow) / (kCritRollHigh - kCritRollLow);
    return std::clamp(share, 0.0f, 1.0f);
}

int FramesPerVolley(float interval, float frameSeconds) {
    // Counted as the shooter counts: frame lengths summed in double time.
    constexpr int kLongest = 60 * 60;  // an interval of a minute or more is not a fire rate
    double elapsed = 0.0;
    for (int frames = 1; frames < kLongest; ++frames) {
        elapsed += frameSeconds;
        if (VolleyDue(elapsed, interval)) return frames;
    }
    return kLongest;
}

}  // namespace blockshot
