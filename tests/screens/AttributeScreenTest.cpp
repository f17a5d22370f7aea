// Buying attribute levels with the banked score.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "ScreenGame.h"
#include "audio/AudioController.h"
#include "core/GameDataManager.h"
#include "gameplay/PlayerMove.h"
#include "screens/AttributeEffect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace blockshot::test {
namespace {

// Rows in table order: attack, speed, more, crit; priced 150, 100, 400 and 200 here.
constexpr int kAttack = 0;
constexpr int kSpeed = 1;
constexpr int kMore = 2;
constexpr int kCrit = 3;
constexpr int kRowCount = 4;

class AttributeScreen : public ::testing::Test {
protected:
    // The screen's rules, not the shipped prices: every row starts from a price of its own.
    AttributeScreen() {
        const float prices[kRowCount][2] = {{150.0f, 0.35f}, {100.0f, 0.3f}, {400.0f, 0.5f}, {200.0f, 0.35f}};
        std::vector<AttributeData>& rows = game.data().m_listAttributeData;
        for (int i = 0; i < kRowCount; ++i) {
            rows[static_cast<std::size_t>(i)].expend = prices[i][0];
            rows[static_cast<std::size_t>(i)].expendCoefficient = prices[i][1];
        }
    }

    void Open(float total) {
        game.data().m_playerData.m_fGrossScore = total;
        game.Click("UIMainPanel/Attribute");
        game.Step();  // the rows' first frame
        ASSERT_TRUE(game.IsActive("UIAttributePanel"));
    }

    engine::GameObject& Row(int index) { return *game.harness().Find("UIAttributePanel/Panel/Attributes")->child(index); }
    void Upgrade(int index) { game.ClickNode(*Row(index).Find("BtnUp")); }
    bool ButtonUsable(int index) {
        return game.InteractableNode(*Row(index).Find("BtnUp"));
    }
    std::string Label(int index, const char* child) { return game.TextOf(*Row(index).Find(child)); }
    float total() { return game.data().m_playerData.m_fGrossScore; }

    ScreenGame game;
};

TEST_F(AttributeScreen, UpgradingAtExactlyThePriceLeavesNothingAndGreysEveryRow) {
    Open(100.0f);
    EXPECT_EQ(game.Text("UIAttributePanel/Panel/Score"), GameDataManager::StringSimple(100.0f));
    EXPECT_TRUE(ButtonUsable(kSpeed)) << "a price equal to the total is affordable";
    EXPECT_FALSE(ButtonUsable(kAttack));
    const float intervalBefore = game.data().m_fIntervalTime;

    Upgrade(kSpeed);
    const float nextPrice = 100.0f + 100.0f * 0.3f;  // the table's speed row: 100, coefficient 0.3
    EXPECT_EQ(total(), 0.0f);
    for (int i = 0; i < kRowCount; ++i) EXPECT_FALSE(ButtonUsable(i)) << "row " << i;
    EXPECT_EQ(Label(kSpeed, "Data/Level"), "1");
    EXPECT_EQ(Label(kSpeed, "BtnUp/Cost"), GameDataManager::StringSimple(nextPrice));
    EXPECT_EQ(game.Text("UIAttributePanel/Panel/Score"), GameDataManager::StringSimple(0.0f));
    EXPECT_NE(game.data().m_fIntervalTime, intervalBefore) << "the combat figures follow the new level at once";

    // Closing saves the levels and prices.
    game.Click("UIAttributePanel/Panel/Close");
    EXPECT_FALSE(game.IsActive("UIAttributePanel"));
    EXPECT_TRUE(game.IsActive("UIMainPanel"));
    const nlohmann::json save = game.ReadSave();
    EXPECT_EQ(save.at("m_fGrossScore"), 0.0);
    const nlohmann::json& speed = ScreenGame::SavedEntry(save, "m_listPlayerAttribute", "speed");
    EXPECT_EQ(speed.at("level"), 1);
    EXPECT_EQ(speed.at("expend"), static_cast<double>(nextPrice));
}

TEST_F(AttributeScreen, PricesGrowByTheCoefficientAndEveryRowIsReEvaluated) {
    AttributeData& speed = game.data().m_listAttributeData[kSpeed];
    speed.expend = 100.0f;
    speed.expendCoefficient = 0.5f;
    speed.level = 0;
    Open(400.0f);
    EXPECT_EQ(Label(kSpeed, "BtnUp/Cost"), GameDataManager::StringSimple(100.0f));
    EXPECT_TRUE(ButtonUsable(kAttack));

    Upgrade(kSpeed);
    EXPECT_EQ(Label(kSpeed, "Data/Level"), "1");
    EXPECT_EQ(Label(kSpeed, "BtnUp/Cost"), GameDataManager::StringSimple(150.0f));
    EXPECT_EQ(total(), 300.0f);
    EXPECT_TRUE(ButtonUsable(kAttack));

    Upgrade(kSpeed);
    EXPECT_EQ(speed.expend, 225.0f);
    EXPECT_EQ(Label(kSpeed, "Data/Level"), "2");
    EXPECT_EQ(Label(kSpeed, "BtnUp/Cost"), GameDataManager::StringSimple(225.0f));
    EXPECT_EQ(total(), 150.0f);
    EXPECT_TRUE(ButtonUsable(kAttack)) << "attack costs 150: still affordable";
    EXPECT_FALSE(ButtonUsable(kSpeed));
    EXPECT_FALSE(ButtonUsable(2));
    EXPECT_FALSE(ButtonUsable(3));
}

TEST_F(AttributeScreen, AStaleButtonBuysNothingAndStaysSilent) {
    Open(100.0f);
    ASSERT_TRUE(ButtonUsable(kSpeed));
    game.data().m_playerData.m_fGrossScore = 50.0f;  // spent elsewhere since the refresh
    const int clicks = AudioController::Instance()->countOf("button");
    Upgrade(kSpeed);
    EXPECT_EQ(total(), 50.0f);
    EXPECT_EQ(game.data().m_listAttributeData[kSpeed].level, 0);
    EXPECT_EQ(AudioController::Instance()->countOf("button"), clicks);
}

TEST_F(AttributeScreen, TheLargestLevelCannotBeBoughtPast) {
    AttributeData& speed = game.data().m_listAttributeData[kSpeed];
    speed.level = std::numeric_limits<std::int32_t>::max();  // from a hand-edited save
    Open(1000.0f);
    EXPECT_FALSE(ButtonUsable(kSpeed));
    EXPECT_TRUE(ButtonUsable(kAttack));

    // Even a button that still looks usable buys nothing.
    speed.level = std::numeric_limits<std::int32_t>::max() - 1;
    game.data().m_listAttributeData[kSpeed].expend = 100.0f;
    game.Click("UIAttributePanel/Panel/Close");
    game.Click("UIMainPanel/Attribute");
    ASSERT_TRUE(ButtonUsable(kSpeed));
    speed.level = std::numeric_limits<std::int32_t>::max();
    Upgrade(kSpeed);
    EXPECT_EQ(speed.level, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(total(), 1000.0f);
}

TEST_F(AttributeScreen, APriceStopsAtTheLargestFloat) {
    constexpr float kMax = std::numeric_limits<float>::max();
    AttributeData& speed = game.data().m_listAttributeData[kSpeed];
    speed.expend = kMax / 2.0f;
    speed.expendCoefficient = 1.5f;
    Open(kMax);
    Upgrade(kSpeed);
    EXPECT_EQ(speed.expend, kMax);
    game.Click("UIAttributePanel/Panel/Close");
    EXPECT_EQ(ScreenGame::SavedEntry(game.ReadSave(), "m_listPlayerAttribute", "speed").at("expend"),
              static_cast<double>(kMax));
}

TEST_F(AttributeScreen, ReopeningRefreshesTheTotalAndTheButtons) {
    Open(100.0f);
    game.Click("UIAttributePanel/Panel/Close");
    game.data().m_playerData.m_fGrossScore = 1000.0f;
    game.Click("UIMainPanel/Attribute");
    EXPECT_EQ(game.Text("UIAttributePanel/Panel/Score"), GameDataManager::StringSimple(1000.0f));
    for (int i = 0; i < kRowCount; ++i) EXPECT_TRUE(ButtonUsable(i)) << "row " << i;
}

// Each row says, in one line, what its next level does as a run will show it: the damage, the
// shots a second really fired at 60 frames a second (a volley waits whole frames, so the
// first speed levels change nothing), the chance of a double-damage hit in its real steps
// (the roll runs from 0.1 to 100.1) and, for "more", only what it does to the blocks. A level
// that gives the ship nothing more (every hit already doubles, a volley every frame and no
// faster bullets, a saturated damage) says that it only toughens the blocks, and a save at
// the largest level says it is the last.
struct EffectCase {
    int row;
    float levelCoefficient;
    std::int32_t level;
    const char* line;
};

class AttributeEffectLine : public AttributeScreen, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(AttributeEffectLine, SaysWhatTheNextLevelDoes) {
    const EffectCase c = GetParam();
    AttributeData& row = game.data().m_listAttributeData[static_cast<std::size_t>(c.row)];
    row.levelCoefficient = c.levelCoefficient;
    row.level = c.level;
    Open(0.0f);
    EXPECT_EQ(Label(c.row, "Effect"), c.line) << row.name << " at level " << c.level;
}

constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Rows, AttributeEffectLine,
    ::testing::Values(EffectCase{kAttack, 1.0f, 1, "damage per hit 1 \u2192 2"},
                      EffectCase{kAttack, 1.5f, 3, "damage per hit 4 \u2192 6"},
                      EffectCase{kAttack, 1.0f, 1500, "damage per hit 1.50K, next +1"},
                      EffectCase{kAttack, 1.0f, kLargest - 1, "damage 2.14B: only blocks toughen"},
                      EffectCase{kAttack, 0.0f, 4, "damage 0: only blocks toughen"},
                      EffectCase{kAttack, 1.0f, kLargest, "damage per hit 2.14B: the last level"},
                      EffectCase{kSpeed, 0.01f, 0, "shots/s 5 \u2192 5, bullets 6% faster"},
                      EffectCase{kSpeed, 0.01f, 2, "shots/s 5 \u2192 5.45, bullets 5% faster"},
                      EffectCase{kSpeed, 0.028f, 10, "shots/s 30 \u2192 60, bullets 6% faster"},
                      EffectCase{kSpeed, 0.028f, 11, "shots/s 60 max, bullets 6% faster"},
                      EffectCase{kSpeed, 0.01f, 40, "shots/s 60 max, bullets 2% faster"},
                      EffectCase{kSpeed, 0.028f, 1000, "shots/s 60 max, bullets a bit faster"},
                      EffectCase{kSpeed, 0.028f, kLargest - 1, "shots/s 60: only blocks toughen"},
                      EffectCase{kSpeed, 0.0f, 3, "shots/s 5: only blocks toughen"},
                      EffectCase{kSpeed, 0.028f, kLargest, "shots/s 60: the last level"},
                      EffectCase{kMore, 1.0f, 0, "blocks tougher and worth more"},
                      EffectCase{kCrit, 2.5f, 0, "double-damage hits 0% \u2192 0.4%"},
                      EffectCase{kCrit, 2.5f, 1, "double-damage hits 0.4% \u2192 0.9%"},
                      EffectCase{kCrit, 251.0f, 0, "double-damage hits 0% \u2192 50.1%"},
                      EffectCase{kCrit, 251.0f, 1, "double-damage hits 50.1% \u2192 100%"},
                      EffectCase{kCrit, 251.0f, 2, "all hits double: only blocks toughen"},
                      EffectCase{kCrit, 2.5f, 400, "all hits double: only blocks toughen"},
                      EffectCase{kCrit, 0.0f, 5, "no hit doubles: only blocks toughen"},
                      EffectCase{kCrit, 251.0f, kLargest, "all hits double: the last level"},
                      EffectCase{kCrit, 2.5f, kLargest, "all hits double: the last level"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// With the shipped tables, at every level a player reaches and at a hand-edited save's
// largest ones, no row promises a change that does not come ("100% → 100%").
TEST_F(AttributeScreen, NoShippedRowPromisesAChangeThatDoesNotCome) {
    std::vector<std::int32_t> levels;
    for (std::int32_t level = 0; level <= 30; ++level) levels.push_back(level);
    for (const std::int32_t level : {1000, 1 << 24, 1 << 30, kLargest - 1, kLargest}) levels.push_back(level);
    for (AttributeData row : game.data().m_listAttributeData) {
        for (const std::int32_t level : levels) {
            row.level = level;
            const std::string line = AttributeEffect(row);
            const std::size_t arrow = line.find(" \u2192 ");
            if (arrow == std::string::npos) continue;
            const std::string before = line.substr(0, arrow);
            const std::string after = line.substr(arrow + 5, line.find(',', arrow) - arrow - 5);
            EXPECT_NE(before.substr(before.rfind(' ') + 1), after) << row.name << " at level " << level << ": " << line;
        }
    }
}

// What the speed row promises is what the next run fires: buy the level, play, count frames.
TEST_F(AttributeScreen, TheSpeedRowsNextRateIsTheRateTheNextRunFires) {
    AttributeData& speed = game.data().m_listAttributeData[kSpeed];
    speed.levelCoefficient = 0.01f;
    for (const std::int32_t level : {0, 2, 9}) {
        speed.level = level;
        speed.expend = 1.0f;
        Open(1.0f);
        const std::string line = Label(kSpeed, "Effect");
        const std::string promised = line.substr(line.find("\u2192 ") + 4, line.find(',') - line.find("\u2192 ") - 4);
        Upgrade(kSpeed);
        game.Click("UIAttributePanel/Panel/Close");
        game.Click("UIMainPanel/Game");
        game.data().m_fEnemyOrItemSpeed = 0.0f;  // nothing reaches the ship while it fires
        PlayerMove* shooter = game.harness().scene().FindObjectOfType<PlayerMove>();
        ASSERT_NE(shooter, nullptr);
        std::vector<long long> volleys;
        double last = shooter->m_time;
        for (int frame = 0; frame < 120; ++frame) {
            game.Step();
            if (shooter->m_time != last) volleys.push_back(game.harness().scene().clock().frameCount());
            last = shooter->m_time;
        }
        ASSERT_GE(volleys.size(), 3u);
        const long long frames = volleys.back() - volleys[volleys.size() - 2];
        char rate[16];
        std::snprintf(rate, sizeof rate, "%.2f", 60.0 / static_cast<double>(frames));
        std::string shown = rate;
        while (shown.back() == '0') shown.pop_back();
        if (shown.back() == '.') shown.pop_back();
        EXPECT_EQ(shown, promised) << "level " << level << ": " << line;

        // Let the rows fall again onto a ship that cannot hurt them, and back to the menu.
        GameDataManager& data = game.data();
        data.m_fEnemyOrItemSpeed = GameDataManager::m_fBaseEnemySpeed;
        data.m_iBulletAttack = 0;
        for (int frame = 0; frame < 60 * 8 && data.m_bIsMovement; ++frame) game.Step();
        ASSERT_FALSE(data.m_bIsMovement);
        game.AdvanceSeconds(1.0f);
        if (game.IsActive("UIEndPanel")) game.Click("UIEndPanel/Panel/Main");
        game.AdvanceSeconds(1.0f);
        ASSERT_TRUE(game.IsActive("UIMainPanel"));
    }
}

}  // namespace
}  // namespace blockshot::test
