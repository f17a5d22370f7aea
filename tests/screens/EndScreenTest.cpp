// The end of a run, through button presses and the stand-in video service.
#include <gtest/gtest.h>

#include "ScreenGame.h"
#include "ads/ADS.h"
#include "core/GameDataManager.h"
#include "platform/ads/LocalRewardedVideoService.h"
#include "platform/scene/GameObject.h"

namespace blockshot::test {
namespace {

constexpr const char* kMain = "UIEndPanel/Panel/Main";
constexpr const char* kAd = "UIEndPanel/Panel/AD";
constexpr const char* kScore = "UIEndPanel/Panel/Score";

// A run of 1250 ended by the first death of the launch, with a video ready, over totals of
// 100 (spendable) and 500 (lifetime).
class EndScreen : public ::testing::Test {
protected:
    // The order matters: the video must be ready before the death for the end screen to open, and
    // the totals must be set before the run so that the sums in the tests hold. A failed ASSERT
    // here skips the test body.
    void SetUp() override {
        game.LoadVideo();
        ASSERT_TRUE(ADS::m_bIsRewardADSReady);
        game.data().m_playerData.m_fGrossScore = 100.0f;
        game.data().m_playerData.m_fCumulativeScore = 500.0f;
        game.PlayRunUntilDeath(1250.0f);
        ASSERT_TRUE(game.IsActive("UIEndPanel")) << "the first death with a video ready opens the end screen";
    }

    float gross() { return game.data().m_playerData.m_fGrossScore; }
    float lifetime() { return game.data().m_playerData.m_fCumulativeScore; }

    ScreenGame game;
};

TEST_F(EndScreen, OpensOverTheFrozenFieldAndBanksOnlyWhenClosed) {
    EXPECT_TRUE(game.IsActive("UIGamePanel"));
    EXPECT_EQ(game.Text(kScore), GameDataManager::StringSimple(1250.0f));
    EXPECT_TRUE(game.Interactable(kAd));
    engine::GameObject& row = *game.harness().Find("UIGamePanel/Game/Enemy")->child(0);
    // Taken after the death, so any later movement of the row shows as a difference.
    const float rowY = row.transform().position().y;

    game.AdvanceSeconds(2.0f);
    EXPECT_EQ(row.transform().position().y, rowY) << "the field stays frozen under the end screen";
    EXPECT_EQ(gross(), 100.0f);
    EXPECT_EQ(lifetime(), 500.0f);

    // Closing banks the run into both totals, 100 + 1250 = 1350 and 500 + 1250 = 1750, then clears
    // the current score and writes the save.
    game.Click(kMain);
    EXPECT_EQ(gross(), 1350.0f);
    EXPECT_EQ(lifetime(), 1750.0f);
    EXPECT_EQ(game.data().m_fCurScore, 0.0f);
    EXPECT_TRUE(game.IsActive("UIMainPanel"));
    EXPECT_FALSE(game.IsActive("UIEndPanel"));
    EXPECT_FALSE(game.IsActive("UIGamePanel"));
    const nlohmann::json save = game.ReadSave();
    EXPECT_EQ(save.at("m_fGrossScore"), 1350.0);
    EXPECT_EQ(save.at("m_fCumulativeScore"), 1750.0);
}

TEST_F(EndScreen, AWatchedVideoDoublesTheScoreAndBanksItByItselfAfterPointSevenSeconds) {
    game.Click(kAd);
    ASSERT_TRUE(game.ads().isShowing());
    game.WatchVideo(true);
    // The reward doubles the current score at once, 1250 to 2500, while the totals wait for the
    // timer.
    EXPECT_EQ(game.data().m_fCurScore, 2500.0f);
    EXPECT_EQ(game.Text(kScore), GameDataManager::StringSimple(2500.0f));
    EXPECT_FALSE(game.Interactable(kAd));

    // Stops at 0.65 s, short of the 0.7 s delay; the next step reaches 0.75 s and passes it. The
    // totals then become 100 + 2500 = 2600 and 500 + 2500 = 3000 without a press of Main.
    game.AdvanceSeconds(0.65f);
    EXPECT_EQ(gross(), 100.0f);
    EXPECT_TRUE(game.IsActive("UIEndPanel"));
    game.AdvanceSeconds(0.1f);
    EXPECT_EQ(gross(), 2600.0f);
    EXPECT_EQ(lifetime(), 3000.0f);
    EXPECT_TRUE(game.IsActive("UIMainPanel"));
    EXPECT_FALSE(game.IsActive("UIEndPanel"));
    EXPECT_EQ(game.ReadSave().at("m_fGrossScore"), 2600.0);
}

TEST_F(EndScreen, AVideoClosedEarlyKeepsTheScoreAndTheButton) {
    game.Click(kAd);
    game.WatchVideo(false);
    EXPECT_EQ(game.data().m_fCurScore, 1250.0f);
    EXPECT_TRUE(game.Interactable(kAd)) << "the ready flag still reads true while the failure is sent";
    // Longer than the 0.7 s delay, which shows that an unfinished video starts no banking timer.
    game.AdvanceSeconds(1.0f);
    EXPECT_TRUE(game.IsActive("UIEndPanel"));
    EXPECT_EQ(gross(), 100.0f);

    // Before the next video has loaded the button only clicks.
    game.Click(kAd);
    EXPECT_FALSE(game.ads().isShowing());
    // Main still banks the undoubled run: 100 + 1250 = 1350.
    game.Click(kMain);
    EXPECT_EQ(gross(), 1350.0f);
}

TEST_F(EndScreen, PressingMainDuringTheWaitBanksOnceAndTheLateTimerAddsNothing) {
    game.Click(kAd);
    game.WatchVideo(true);
    // Pressed with the timer still pending, so the doubled score is banked here and not by the
    // timer.
    game.Click(kMain);
    EXPECT_EQ(gross(), 2600.0f);
    EXPECT_EQ(lifetime(), 3000.0f);
    EXPECT_TRUE(game.IsActive("UIMainPanel"));

    // Runs past the moment the timer would fire. Banking the 2500 again would show as 5100 and
    // 5500.
    game.AdvanceSeconds(1.0f);
    EXPECT_EQ(gross(), 2600.0f);
    EXPECT_EQ(lifetime(), 3000.0f);
    EXPECT_TRUE(game.IsActive("UIMainPanel"));
    EXPECT_EQ(game.ReadSave().at("m_fGrossScore"), 2600.0);
}

TEST_F(EndScreen, ANewVideoMakesTheButtonUsableAgainAndTheNextRunStartsAfresh) {
    game.Click(kAd);
    game.WatchVideo(true);
    // The reward has used up the video, so the button stays off until another one loads.
    ASSERT_FALSE(game.Interactable(kAd));
    game.LoadVideo();
    EXPECT_TRUE(game.Interactable(kAd)) << "the frame step turns it back on once a video is ready";

    // Lets the 0.7 s timer bank the first run and return to the menu, from where the next run
    // starts.
    game.AdvanceSeconds(1.0f);
    ASSERT_TRUE(game.IsActive("UIMainPanel"));
    // The second death of the launch closes its run without the end screen; the third shows
    // it again with that run's score.
    game.PlayRunUntilDeath(10.0f);
    game.AdvanceSeconds(1.0f);
    // Loaded before the third run, because the end screen needs a video ready at the moment of
    // death.
    game.LoadVideo();
    game.PlayRunUntilDeath(40.0f);
    ASSERT_TRUE(game.IsActive("UIEndPanel"));
    // 40 differs from the earlier 2500 and 10, so a score left over from a previous run would be
    // noticed.
    EXPECT_EQ(game.Text(kScore), GameDataManager::StringSimple(40.0f));
    EXPECT_TRUE(game.Interactable(kAd));
}

}  // namespace
}  // namespace blockshot::test
