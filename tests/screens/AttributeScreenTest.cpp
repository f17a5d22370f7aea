// Buying attribute levels with the banked score.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "ScreenGame.h"
#include "audio/AudioController.h"
#include "core/GameDataManager.h"
#include "platform/scene/GameObject.h"

namespace blockshot::test {
namespace {

// Rows in table order: attack 150, speed 100, more 400, crit 200.
constexpr int kAttack = 0;
constexpr int kSpeed = 1;
constexpr int kRowCount = 4;

class AttributeScreen : public ::testing::Test {
protected:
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

}  // namespace
}  // namespace blockshot::test
