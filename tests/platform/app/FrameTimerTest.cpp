#include <gtest/gtest.h>

#include <vector>

#include "platform/app/FrameTimer.h"

using engine::FrameTimer;

namespace {

struct Played {
    std::vector<float> frames;
    double game = 0.0;
    double wall = 0.0;
};

Played Play(const std::vector<double>& pattern, int frames) {
    FrameTimer timer;
    Played out;
    for (int i = 0; i < frames; ++i) {
        const double measured = pattern[static_cast<std::size_t>(i) % pattern.size()];
        const float dt = timer.Next(measured);
        out.frames.push_back(dt);
        out.game += dt;
        out.wall += measured;
    }
    return out;
}

// A window at 60 Hz whose frames come a few tenths of a millisecond early or late steps the
// game in exact frames, as a headless run does, so twelve of them are always 0.2 s.
TEST(FrameTimer, JitterAroundSixtyHertzGivesExactFramesAndKeepsPace) {
    std::vector<double> earlyOrLate;
    for (const double off : {0.0004, -0.0004, 0.0002, -0.0005, 0.0003, 0.0}) earlyOrLate.push_back(1.0 / 60.0 + off);
    const Played played = Play(earlyOrLate, 36000);
    for (const float dt : played.frames) ASSERT_EQ(dt, FrameTimer::kNominal);
    EXPECT_NEAR(played.game, played.wall, 0.002) << "ten minutes of frames";
}

// Frames that are not 60 Hz ones are the time they took: the game clock stays with the wall.
TEST(FrameTimer, OtherRatesPassAsMeasuredOnAverage) {
    struct Rate {
        double seconds;
    };
    for (const Rate rate : {Rate{1.0 / 144.0}, Rate{1.0 / 30.0}, Rate{0.0175}, Rate{1.0 / 50.0}}) {
        const Played played = Play({rate.seconds}, 3000);
        EXPECT_NEAR(played.game, played.wall, 0.002) << rate.seconds;
    }
    EXPECT_FLOAT_EQ(Play({1.0 / 144.0}, 1).frames[0], static_cast<float>(1.0 / 144.0));
}

TEST(FrameTimer, AStallIsCutToOneLongFrameAndNotCaughtUp) {
    const Played played = Play({2.5, 1.0 / 60.0}, 3);
    EXPECT_EQ(played.frames[0], FrameTimer::kMaxFrame);
    EXPECT_EQ(played.frames[1], FrameTimer::kNominal);
    EXPECT_EQ(played.frames[2], FrameTimer::kMaxFrame);
}

}  // namespace
