#include "screens/AttributeEffect.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/AttributeData.h"
#include "core/CombatFigures.h"
#include "core/Define.h"
#include "core/GameDataManager.h"
#include "platform/app/FrameTimer.h"

namespace blockshot {

namespace {

constexpr const char* kArrow = " \u2192 ";

// Every level, whatever it buys, also adds to the blocks' hit points. A level that gives the
// ship nothing more still does that, and the line says so rather than promise "100% → 100%".
constexpr const char* kOnlyBlocks = ": only blocks toughen";
constexpr const char* kLastLevel = ": the last level";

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

int FramesAtSixty(float interval) { return FramesPerVolley(interval, engine::FrameTimer::kNominal); }

// Volleys a second a run really fires: at 60 frames a second a volley waits whole frames.
std::string ShotsPerSecond(int frames) { return Decimal(1.0 / (frames * static_cast<double>(engine::FrameTimer::kNominal)), 2); }

std::string Percent(float chance) { return Decimal(chance * 100.0, 2) + "%"; }

// How much faster `next` is than `now` (next > now), in whole percent where that says it.
std::string Faster(float now, float next) {
    const double percent = now > 0.0f ? (static_cast<double>(next) / now - 1.0) * 100.0 : 0.0;
    if (!(percent >= 0.5 && percent < 1e6)) return now > 0.0f ? "a bit faster" : "faster";
    return std::to_string(std::lround(percent)) + "% faster";
}

std::string AttackLine(const CombatFigures& now, const CombatFigures& next, bool hasNext) {
    const std::string shownNow = GameDataManager::StringSimple(static_cast<float>(now.attack));
    if (!hasNext) return "damage per hit " + shownNow + kLastLevel;
    if (next.attack <= now.attack) return "damage " + shownNow + kOnlyBlocks;
    const std::string shownNext = GameDataManager::StringSimple(static_cast<float>(next.attack));
    // Past a thousand the short form hides a point's gain ("1.50K → 1.50K"): say the gain.
    if (shownNext == shownNow) return "damage per hit " + shownNow + ", next +" + std::to_string(std::int64_t{next.attack} - now.attack);
    return "damage per hit " + shownNow + kArrow + shownNext;
}

std::string SpeedLine(const CombatFigures& now, const CombatFigures& next, bool hasNext) {
    const int framesNow = FramesAtSixty(now.interval);
    const int framesNext = FramesAtSixty(next.interval);
    const std::string rate = "shots/s " + ShotsPerSecond(framesNow);
    if (!hasNext) return rate + kLastLevel;
    if (!(next.bulletSpeed > now.bulletSpeed)) {
        return framesNext == framesNow ? rate + kOnlyBlocks : rate + kArrow + ShotsPerSecond(framesNext);
    }
    const std::string bullets = "bullets " + Faster(now.bulletSpeed, next.bulletSpeed);
    // A volley every frame is as fast as a run fires: from there only the bullets gain.
    if (framesNow == 1) return rate + " max, " + bullets;
    return rate + kArrow + ShotsPerSecond(framesNext) + ", " + bullets;
}

std::string CritLine(const CombatFigures& now, const CombatFigures& next, bool hasNext) {
    const float chanceNow = CritChance(now.crit);
    if (chanceNow >= 1.0f) return std::string("all hits double") + (hasNext ? kOnlyBlocks : kLastLevel);
    if (!hasNext) return "double-damage hits " + Percent(chanceNow) + kLastLevel;
    const float chanceNext = CritChance(next.crit);
    if (chanceNext <= chanceNow) return (chanceNow > 0.0f ? Percent(chanceNow) + " of hits double" : "no hit doubles") + kOnlyBlocks;
    return "double-damage hits " + Percent(chanceNow) + kArrow + Percent(chanceNext);
}

}  // namespace

std::string AttributeEffect(const AttributeData& row) {
    const bool hasNext = HasNextLevel(row);
    CombatFigures now;
    CombatFigures next;
    ApplyAttribute(row, row.level, now);
    ApplyAttribute(row, hasNext ? row.level + 1 : row.level, next);

    if (row.name == Define::AttackName) return AttackLine(now, next, hasNext);
    if (row.name == Define::SpeedName) return SpeedLine(now, next, hasNext);
    if (row.name == Define::CritName) return CritLine(now, next, hasNext);
    if (row.name == Define::MoreName) return "blocks tougher and worth more";
    return {};
}

}  // namespace blockshot
