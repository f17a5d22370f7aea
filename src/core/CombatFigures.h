#pragma once
#include <cstdint>

namespace blockshot {

struct AttributeData;

// The shooter's figures as the attribute levels make them. The game data manager keeps the
// live ones; the upgrade screen works out a level's and the next level's with the same
// arithmetic, so what it promises is what a run then does.
struct CombatFigures {
    std::int32_t attack = 1;     // hit points one bullet takes
    float interval = 0.2f;       // seconds between volleys
    float bulletSpeed = 1000.0f; // field units per second
    float crit = 1.0f;           // the critical-hit threshold, in percent of the roll below

    // The bullet speed before speed levels, on every screen: field units already follow the
    // width, so a wider screen needs no faster bullets of its own.
    static constexpr float kBaseBulletSpeed = 1100.0f;
};

// What `row` at `level` makes of the figures: attack, speed and crit set theirs, "more" and
// any other name none.
void ApplyAttribute(const AttributeData& row, std::int32_t level, CombatFigures& figures);

// The critical-hit roll: uniform over [kCritRollLow, kCritRollHigh], critical at or below the
// threshold, so the chance is a tenth of a percent below the threshold.
constexpr float kCritRollLow = 0.1f;
constexpr float kCritRollHigh = 100.1f;
inline bool IsCritical(float roll, float threshold) { return roll <= threshold; }
// The chance of a critical hit, 0 to 1.
float CritChance(float threshold);

// Whether a volley is due `elapsed` seconds after the last one. Frames come whole, so a shot
// waits for the first frame by which the interval has run out; the slack keeps the rounding of
// a float interval that is a whole number of frames (0.15 is nine) from costing a tenth.
constexpr double kFireSlack = 1e-6;  // seconds; far below one frame
inline bool VolleyDue(double elapsed, float interval) { return elapsed + kFireSlack >= interval; }
// How many frames of `frameSeconds` lie between two volleys (1 when the interval is spent
// every frame).
int FramesPerVolley(float interval, float frameSeconds);

}  // namespace blockshot
