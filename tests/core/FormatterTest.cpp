#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/GameDataManager.h"

using blockshot::GameDataManager;

namespace {

struct Case {
    float input;
    const char* expected;
};

class StringSimpleTest : public ::testing::TestWithParam<Case> {};

TEST_P(StringSimpleTest, FormatsAsShownToThePlayer) {
    const Case c = GetParam();
    EXPECT_EQ(GameDataManager::StringSimple(c.input), c.expected) << "input " << c.input;
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, StringSimpleTest,
    ::testing::Values(Case{0.0f, "0"}, Case{0.25f, "1"}, Case{0.0001f, "1"}, Case{7.0f, "7"}, Case{1.5f, "1.5"},
                      Case{9.75f, "9.75"}, Case{12.5f, "12.5"}, Case{12.34f, "12.3"}, Case{100.5f, "100"},
                      Case{123.456f, "123"}, Case{999.0f, "999"}, Case{1000.0f, "1.00K"}, Case{1234.0f, "1.23K"},
                      Case{12345.0f, "12.3K"}, Case{99999.99f, "99.9K"}, Case{123456.0f, "123K"},
                      Case{1234567.0f, "1.23M"}, Case{1999999.875f, "2.00M"}, Case{9876540000.0f, "9.87B"},
                      Case{2.5e12f, "2.50T"}, Case{1e15f, "1.00AA"}, Case{-5.0f, "5"},
                      Case{std::numeric_limits<float>::max(), "340HH"}));

TEST(StringSimple, ReusesTheOneBuffer) {
    const std::string& first = GameDataManager::StringSimple(1234.0f);
    const std::string& second = GameDataManager::StringSimple(5.0f);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(&first, &GameDataManager::m_Str);
    EXPECT_EQ(second, "5");
}

TEST(IndexConverCount, MovesThePointByTheExponentAndReturnsTheGroup) {
    struct Step {
        int index;
        const char* text;
        int group;
    };
    for (const Step s : {Step{0, "1.23", 0}, Step{1, "12.3", 0}, Step{2, "123", 0}, Step{3, "1.23", 1},
                         Step{5, "123", 1}, Step{38, "123", 12}}) {
        std::string str = "1.23";
        EXPECT_EQ(GameDataManager::IndexConverCount(str, s.index), s.group) << "index " << s.index;
        EXPECT_EQ(str, s.text) << "index " << s.index;
    }
}

}  // namespace
