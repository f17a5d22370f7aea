#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

#include "platform/device/Random.h"

namespace engine {
namespace {

// A seed's draws are part of what a replay means: the browser build and the desktop build
// must turn the same seed into these very numbers. A change here breaks every replay and the
// day's challenge, and needs the replay format version raised with it.
TEST(Random, ASeedAlwaysGivesTheSameDraws) {
    Random random(1234u);
    std::vector<int> whole;
    for (int i = 0; i < 8; ++i) whole.push_back(random.RangeInclusive(0, 100));
    std::vector<float> real;
    for (int i = 0; i < 4; ++i) real.push_back(random.Range(400.0f, 1000.0f));
    EXPECT_EQ(whole, (std::vector<int>{20, 8, 87, 53, 95, 56, 7, 86}));
    EXPECT_EQ(real, (std::vector<float>{867.985474f, 916.401855f, 563.555542f, 490.382141f}));
}

TEST(Random, WholeDrawsCoverTheirRangeAndNothingElse) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 0}, {3, 9}, {1, 5}, {-5, 5}, {9, 3}, {0, 99}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 1}};
    Random random(7u);
    for (const Case& c : cases) {
        const int low = std::min(c.min, c.max);
        const int high = std::max(c.min, c.max);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = random.RangeInclusive(c.min, c.max);
            ASSERT_GE(v, low) << c.min << ".." << c.max;
            ASSERT_LE(v, high) << c.min << ".." << c.max;
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(high - low + 1)) << c.min << ".." << c.max;
    }
    // The whole span of int: every word is a value, none refused.
    for (int i = 0; i < 100; ++i) random.RangeInclusive(INT_MIN, INT_MAX);
}

TEST(Random, RealDrawsStayBelowTheirTop) {
    Random random(99u);
    const float justAboveOne = std::nextafter(1.0f, 2.0f);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(random.Range(1.0f, justAboveOne), 1.0f);
        const float v = random.Range(-540.0f, 540.0f);
        ASSERT_GE(v, -540.0f);
        ASSERT_LT(v, 540.0f);
    }
    EXPECT_EQ(random.Range(5.0f, 5.0f), 5.0f);
    EXPECT_EQ(random.Range(5.0f, 2.0f), 5.0f);
}

}  // namespace
}  // namespace engine
