#include "screens/AttributeEffect.h"

#include <cmath>
#include <cstdio>

#include "core/AttributeData.h"
#include "core/CombatFigures.h"
#include "core/Define.h"
#include "core/GameDataManager.h"
#include "platform/app/FrameTimer.h"

namespace blockshot {

namespace {

constexpr const char* kArrow = " \u2192 ";

// Up to `decimals` places, without trailing zeros: 5, 5.45, 0.4.
std::string Decimal(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out = text;
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0') out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    return out;
}

// Volleys a second a run really fires: at 60 frames a second a volley waits whole frames.
double VolleysPerSecond(float interval) {
    return 1.0 / (FramesPerVolley(interval, engine::FrameTimer::kNominal) * static_cast<double>(engine::FrameTimer::kNominal));
}

std::string Percent(float chance) { return Decimal(chance * 100.0, 2) + "%"; }

}  // namespace

std::string AttributeEffect(const AttributeData& row) {
    CombatFigures now;
    CombatFigures next;
    ApplyAttribute(row, row.level, now);
    ApplyAttribute(row, HasNextLevel(row) ? row.level + 1 : row.level, next);

    if (row.name == Define::AttackName) {
        std::string line = "damage per hit " + GameDataManager::StringSimple(static_cast<float>(now.attack));
        return line + kArrow + GameDataManager::StringSimple(static_cast<float>(next.attack));
    }
    if (row.name == Define::SpeedName) {
        std::string line = "shots/s " + Decimal(VolleysPerSecond(now.interval), 2) + kArrow +
                           Decimal(VolleysPerSecond(next.interval), 2);
        const double faster = now.bulletSpeed > 0.0f ? (next.bulletSpeed / now.bulletSpeed - 1.0) * 100.0 : 0.0;
        if (std::lround(faster) > 0) line += ", bullets " + std::to_string(std::lround(faster)) + "% faster";
        return line;
    }
    if (row.name == Define::CritName) {
        return "double-damage hits " + Percent(CritChance(now.crit)) + kArrow + Percent(CritChance(next.crit));
    }
    if (row.name == Define::MoreName) return "blocks tougher and worth more";
    return {};
}

}  // namespace blockshot
