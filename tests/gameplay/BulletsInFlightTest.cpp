#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <vector>

#include "core/AttributeData.h"
#include "gameplay/BulletsInFlight.h"
#include "gameplay/PlayerMove.h"

namespace blockshot::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kField = 1920.0f;

std::vector<AttributeData> Speed(std::int32_t level, float coefficient) {
    AttributeData speed;
    speed.name = "speed";
    speed.level = level;
    speed.levelCoefficient = coefficient;
    return {speed};
}

// Levels only grow: a player further on needs no more than one at the start, and past the
// first level that fires every frame the count is that level's.
TEST(BulletsInFlight, ALevelledPlayerNeedsNoMoreThanANewOne) {
    constexpr float kShipped = 0.028f;
    const std::size_t fromStart = MostBulletsInFlight(Speed(0, kShipped), kField, kFrame);
    const std::size_t fromEleven = MostBulletsInFlight(Speed(11, kShipped), kField, kFrame);
    const std::size_t fromTwelve = MostBulletsInFlight(Speed(12, kShipped), kField, kFrame);
    EXPECT_GE(fromStart, fromEleven);
    EXPECT_GT(fromEleven, fromTwelve) << "faster bullets, the same volleys";
    EXPECT_GT(fromTwelve, MostBulletsInFlight(Speed(40, kShipped), kField, kFrame));
    EXPECT_GT(MostBulletsInFlight(Speed(0, kShipped), 2.0f * kField, kFrame), fromStart) << "a taller field";
}

// Whatever a table or a hand-edited save says, the count is finite and comes at once.
TEST(BulletsInFlight, EveryTableAndLevelGivesABound) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const std::vector<std::vector<AttributeData>> tables{
        {}, Speed(0, 0.0f), Speed(0, -0.028f), Speed(0, 1e-9f), Speed(0, 1e9f), Speed(kMax, 0.028f), Speed(kMin, 0.028f), Speed(-5, 0.028f),
    };
    constexpr std::size_t kFan = std::size(PlayerMove::kFanAngles);
    constexpr std::size_t kMinuteOfVolleys = 60 * 60 * kFan;
    for (const std::vector<AttributeData>& table : tables) {
        const std::size_t bullets = MostBulletsInFlight(table, kField, kFrame);
        EXPECT_GE(bullets, kFan);
        EXPECT_LE(bullets, kMinuteOfVolleys + 3 * kFan);
    }
    EXPECT_EQ(MostBulletsInFlight(Speed(-5, 0.028f), kField, kFrame), MostBulletsInFlight(Speed(0, 0.028f), kField, kFrame));
}

}  // namespace
}  // namespace blockshot::test
