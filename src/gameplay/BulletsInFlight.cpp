#include "gameplay/BulletsInFlight.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <iterator>
#include <numbers>

#include "core/AttributeData.h"
#include "core/CombatFigures.h"
#include "core/Define.h"
#include "gameplay/PlayerMove.h"

namespace blockshot {

namespace {

// Frames a bullet may stand on the field besides those it climbs: the frame it is fired in,
// before it first moves; the frame whose physics step comes late (steps are 0.02 s, frames
// shorter); the frame its contact is handled in.
constexpr int kSlackFrames = 3;
// A bullet that climbs slower than this (a table's mistake) is taken to live this long.
constexpr int kLongestFlightFrames = 60 * 60;

struct LevelFigures {
    int volleyFrames = 1;  // between two volleys, under the speed power-up
    int flightFrames = 1;  // the longest a bullet is out, without it
};

double WidestTurn() {
    double widest = 0.0;
    for (const float angle : PlayerMove::kFanAngles) widest = std::max(widest, std::fabs(static_cast<double>(angle)));
    return widest;
}

LevelFigures At(const AttributeData* speed, std::int32_t level, float fieldHeight, float frameSeconds) {
    CombatFigures figures;
    if (speed) ApplyAttribute(*speed, level, figures);
    LevelFigures at;
    at.volleyFrames = FramesPerVolley(figures.interval + figures.interval * -PlayerMove::kBoostIntervalShare, frameSeconds);
    // The fan's outer bullets climb at the cosine of their turn.
    const double climbPerFrame = static_cast<double>(figures.bulletSpeed) * std::cos(WidestTurn() * std::numbers::pi / 180.0) * frameSeconds;
    const double frames = climbPerFrame > 0.0 ? std::ceil(fieldHeight / climbPerFrame) : kLongestFlightFrames;
    at.flightFrames = static_cast<int>(std::min<double>(frames, kLongestFlightFrames)) + kSlackFrames;
    return at;
}

std::size_t Bullets(const LevelFigures& at) {
    const int volleys = (at.flightFrames + at.volleyFrames - 1) / at.volleyFrames;
    return static_cast<std::size_t>(volleys) * std::size(PlayerMove::kFanAngles);
}

}  // namespace

std::size_t MostBulletsInFlight(const std::vector<AttributeData>& attributes, float fieldHeight, float frameSeconds) {
    // The last row of the name counts, as it does when the figures are derived.
    const AttributeData* speed = nullptr;
    for (const AttributeData& row : attributes) {
        if (row.name == Define::SpeedName) speed = &row;
    }
    // A level below zero is a hand-edited save's (play only raises them): it slows volleys and
    // bullets alike, and is counted from zero; past the stock the pool still builds.
    std::int32_t level = speed ? std::max(speed->level, 0) : 0;
    std::size_t most = 0;
    // While the volley gap stands, a higher level only speeds the bullets up, so each gap is
    // worst at the first level that reaches it; past a volley a frame the count only falls.
    // A table whose speed levels never shorten the gap is counted at the player's level.
    for (;;) {
        const LevelFigures at = At(speed, level, fieldHeight, frameSeconds);
        most = std::max(most, Bullets(at));
        constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
        if (at.volleyFrames == 1 || level == kTop || At(speed, kTop, fieldHeight, frameSeconds).volleyFrames >= at.volleyFrames) break;
        // The first level with a shorter gap, by halving: the gap never grows with the level.
        std::int32_t low = level + 1;
        std::int32_t high = kTop;
        while (low < high) {
            const std::int32_t middle = low + (high - low) / 2;
            if (At(speed, middle, fieldHeight, frameSeconds).volleyFrames < at.volleyFrames) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        level = low;
    }
    return most;
}

}  // namespace blockshot
