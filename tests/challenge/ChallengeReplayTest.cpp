#include <gtest/gtest.h>

#include "challenge/ChallengeDay.h"
#include "challenge/ChallengeReplay.h"

namespace blockshot {
namespace {

constexpr const char* kVersion = "0.2.0";
constexpr long long kMaxFrames = 100000;

std::string GoodText() {
    return "blockshot daily 1\ngame 0.2.0\nday 2026-12-25\ncontrols touch\nfollow-mouse off\n"
           "0 dt 0.0166666675\n"
           "10 down 540 500 7\n"
           "12 move 560 500 7\n"
           "20 up 560 500 7\n"
           "end 3000 1234\n";
}

TEST(ChallengeReplay, WhatIsWrittenReadsBack) {
    ChallengeReplay written;
    written.gameVersion = kVersion;
    written.day = {2027, 2, 28};
    written.desktopControls = true;
    written.followMouse = true;
    const std::string text = written.HeaderLines() + "5 key 1073741904 down\n" + ChallengeReplay::EndLine(900, 4321.0);
    ChallengeReplay read;
    std::string error;
    ASSERT_TRUE(ChallengeReplay::Parse(text, kVersion, kMaxFrames, read, error)) << error;
    EXPECT_EQ(ChallengeDay::Text(read.day), "2027-02-28");
    EXPECT_TRUE(read.desktopControls);
    EXPECT_TRUE(read.followMouse);
    ASSERT_EQ(read.events.size(), 1u);
    EXPECT_EQ(read.events[0].frame, 5);
    EXPECT_EQ(read.frames, 900);
    EXPECT_EQ(read.score, 4321.0);

    ASSERT_TRUE(ChallengeReplay::Parse(GoodText(), kVersion, kMaxFrames, read, error)) << error;
    EXPECT_FALSE(read.desktopControls);
    EXPECT_EQ(read.events.size(), 4u);
}

// A board takes these from anyone: every fault is a refusal in one line, nothing half read.
TEST(ChallengeReplay, AnythingOutOfShapeIsRefusedInOneLine) {
    struct Case {
        std::string from, to;  // in GoodText
        std::string message;
    };
    const Case cases[] = {
        {"blockshot daily 1", "blockshot daily 2", "a daily challenge replay of another format"},
        {"blockshot daily 1", "blockshot replay 2", "not a daily challenge replay"},
        {"game 0.2.0", "game 0.1.9", "recorded by Blockshot 0.1.9; this board plays Blockshot 0.2.0"},
        {"day 2026-12-25", "day 2026-02-30", "line 3: the day is not a date"},
        {"day 2026-12-25", "day 1999-12-25", "line 3: the day is not a date"},
        {"controls touch", "controls robot", "line 4: controls are desktop or touch"},
        {"follow-mouse off", "follow-mouse", "line 5: expected the 'follow-mouse' line"},
        {"0 dt 0.0166666675", "0 dt 0.01", "line 6: a challenge frame is always 1/60 s"},
        {"12 move", "9 move", "line 8: events out of order"},
        {"20 up 560 500 7", "20 up 560", "line 9: up needs X Y POINTER"},
        {"end 3000 1234\n", "", "line 9: no end mark"},
        {"end 3000 1234", "end 3000 -5", "line 10: the end mark needs FRAMES SCORE"},
        {"end 3000 1234", "end 3000 12x", "line 10: the end mark needs FRAMES SCORE"},
        {"end 3000", "end 20", "line 10: the run's length must be after its last event"},
        {"end 3000", "end 100001", "line 10: the run's length must be after its last event and at most 100000"},
        {"end 3000 1234\n", "end 3000 1234\n30 up 1 1 1\n", "line 11: more after the end mark"},
    };
    for (const Case& c : cases) {
        std::string text = GoodText();
        text.replace(text.find(c.from), c.from.size(), c.to);
        ChallengeReplay replay;
        std::string error;
        EXPECT_FALSE(ChallengeReplay::Parse(text, kVersion, kMaxFrames, replay, error)) << c.to;
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(ChallengeDay, DaysAreUtcCalendarDaysWithSeedsOfTheirOwn) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {{"2026-12-25", true}, {"2028-02-29", true}, {"2027-02-29", false}, {"2026-13-01", false},
                          {"2026-1-01", false}, {"20261225", false},   {"2026-12-2x", false}, {"+026-12-25", false}};
    for (const Case& c : cases) EXPECT_EQ(ChallengeDay::Parse(c.text).has_value(), c.valid) << c.text;

    EXPECT_EQ(ChallengeDay::Text(ChallengeDay::DayBefore({2027, 1, 1})), "2026-12-31");
    EXPECT_EQ(ChallengeDay::Text(ChallengeDay::DayBefore({2028, 3, 1})), "2028-02-29");
    EXPECT_NE(ChallengeDay::Seed({2026, 12, 25}), ChallengeDay::Seed({2026, 12, 26}));
    EXPECT_EQ(ChallengeDay::Seed({2026, 12, 25}), ChallengeDay::Seed(*ChallengeDay::Parse("2026-12-25")));
}

}  // namespace
}  // namespace blockshot
