// The unlock tips of a locked suit, and which screen a finished video is for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScreenGame.h"
#include "ads/ADS.h"
#include "core/GameDataManager.h"
#include "core/SuitData.h"
#include "events/CBaseEvent.h"
#include "events/EVENT_ZAMO.h"
#include "events/EventManagerTable.h"
#include "platform/ads/LocalRewardedVideoService.h"
#include "platform/device/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace blockshot::test {
namespace {

constexpr const char* kCaption = "UITipsPanel/Panel/Caption";
constexpr const char* kProgress = "UITipsPanel/Panel/Data";
constexpr const char* kVideo = "UITipsPanel/Panel/Button";
constexpr const char* kVideoLabel = "UITipsPanel/Panel/Button/Label";
constexpr const char* kTitle = "UITipsPanel/Panel/Title";

SuitData& Suit(GameDataManager& data, std::string_view name) {
    auto it = std::find_if(data.m_listSuitData.begin(), data.m_listSuitData.end(),
                           [&](const SuitData& suit) { return suit.name == name; });
    if (it == data.m_listSuitData.end()) throw std::runtime_error("no suit " + std::string(name));
    return *it;
}

// Each test gets a newly booted game on the main screen. OpenSuits presses a button of that
// screen, so a test that has gone elsewhere must come back to it first.
class TipsScreen : public ::testing::Test {
protected:
    void OpenSuits() {
        game.Click("UIMainPanel/Suit");
        game.Step(2);
    }
    // 205: a bullet suit unlocked by three videos.
    void OpenVideoSuit(float progress) {
        // Set before the tips open, so they start from this count: 2 reads as "2/3". The suit also
        // has to be locked still, as a tap on an unlocked one wears it and opens no tips.
        Suit(game.data(), "205").progress = progress;
        OpenSuits();
        game.Click("UISuitPanel/Panel/Paging/Weapon");
        game.ClickSuit("205");
        ASSERT_TRUE(game.IsActive("UITipsPanel"));
    }
    bool LockShown(std::string_view suit) { return game.SuitCell(suit).Find("Btn/2")->activeSelf(); }

    ScreenGame game;
};

TEST_F(TipsScreen, OneVideoCompletesAnAdvertisingSuitAndItsCellLosesTheLockAtOnce) {
    // Loaded before the tips open, since they offer a usable button just when a video is ready.
    game.LoadVideo();
    OpenVideoSuit(2.0f);
    EXPECT_EQ(game.Text(kCaption), "Watch ads");
    EXPECT_EQ(game.Text(kProgress), "2/3");
    EXPECT_TRUE(game.IsActive("UITipsPanel/Panel/Button/Ads"));
    EXPECT_TRUE(game.Interactable(kVideo));
    EXPECT_TRUE(LockShown("205"));

    game.Click(kVideo);
    ASSERT_TRUE(game.ads().isShowing());
    // The reward arrives within the one frame WatchVideo steps, so text, data and lock are checked
    // right after it. From 2 of 3 a single video reaches the goal.
    game.WatchVideo(true);
    EXPECT_EQ(game.Text(kProgress), "3/3");
    EXPECT_TRUE(Suit(game.data(), "205").deblocking);
    EXPECT_EQ(Suit(game.data(), "205").progress, 3.0f);
    EXPECT_FALSE(LockShown("205"));
    EXPECT_FALSE(game.Interactable(kVideo)) << "the goal is reached";
    // The screen tells it: no longer locked, and the button no longer offers a video.
    EXPECT_EQ(game.Text(kTitle), "UNLOCKED");
    EXPECT_EQ(game.Text(kVideoLabel), "OWNED");
    EXPECT_FALSE(game.IsActive("UITipsPanel/Panel/Button/Ads"));

    // Closing the suit screen saves the unlock.
    game.Click("UITipsPanel/Panel/Close");
    EXPECT_FALSE(game.IsActive("UITipsPanel"));
    EXPECT_TRUE(game.IsActive("UISuitPanel"));
    game.Click("UISuitPanel/Panel/Close");
    // Kept in a variable because `saved` below points into it.
    const nlohmann::json save = game.ReadSave();
    const nlohmann::json& saved = ScreenGame::SavedEntry(save, "m_listPlayerSuit", "205");
    EXPECT_EQ(saved.at("deblocking"), true);
    EXPECT_EQ(saved.at("progress"), 3.0);

    // The next locked suit reads as locked again.
    game.Click("UIMainPanel/Suit");
    // The suit screen opens on the shooter page each time, so the bullet page has to be chosen
    // again after every reopening.
    game.Click("UISuitPanel/Panel/Paging/Weapon");
    game.ClickSuit("206");
    EXPECT_EQ(game.Text(kTitle), "LOCKED");
    EXPECT_EQ(game.Text(kVideoLabel), "WATCH");
    EXPECT_TRUE(game.IsActive("UITipsPanel/Panel/Button/Ads"));
    game.Click("UITipsPanel/Panel/Close");
    game.Click("UISuitPanel/Panel/Close");

    // Now unlocked, a tap wears it instead of opening the tips.
    game.Click("UIMainPanel/Suit");
    game.Click("UISuitPanel/Panel/Paging/Weapon");
    game.ClickSuit("205");
    EXPECT_TRUE(Suit(game.data(), "205").dressing);
    EXPECT_FALSE(game.IsActive("UITipsPanel"));
}

TEST_F(TipsScreen, AVideoBelowTheGoalCountsOneAndLeavesTheButtonUsable) {
    game.LoadVideo();
    OpenVideoSuit(0.0f);
    game.Click(kVideo);
    game.WatchVideo(true);
    EXPECT_EQ(game.Text(kProgress), "1/3");
    EXPECT_TRUE(game.Interactable(kVideo)) << "the ready flag still reads true while the reward is sent";
    EXPECT_FALSE(Suit(game.data(), "205").deblocking);
    EXPECT_TRUE(LockShown("205"));

    // Pressed before the next video has loaded: the button turns off and nothing starts.
    game.Click(kVideo);
    EXPECT_FALSE(game.ads().isShowing());
    EXPECT_FALSE(game.Interactable(kVideo));

    // A video closed early counts nothing.
    game.Click("UITipsPanel/Panel/Close");
    // The press above turned the button off. The new video is loaded while the tips are closed,
    // and opening them again makes the button usable.
    game.LoadVideo();
    game.ClickSuit("205");
    EXPECT_EQ(game.Text(kProgress), "1/3");
    game.Click(kVideo);
    game.WatchVideo(false);
    EXPECT_EQ(game.Text(kProgress), "1/3");
    // The count in the data is checked along with the text, so a video that was counted but not
    // shown would be caught too.
    EXPECT_EQ(Suit(game.data(), "205").progress, 1.0f);
}

TEST_F(TipsScreen, WithoutAReadyVideoTheButtonShowsButCannotBeUsed) {
    // No video has been loaded in this game, so the button is off from the moment the tips open.
    OpenVideoSuit(0.0f);
    EXPECT_TRUE(game.IsActive(kVideo));
    EXPECT_FALSE(game.Interactable(kVideo));
    EXPECT_EQ(game.Text(kTitle), "LOCKED");
    // It looks it: the label and the video marker grey out with the plate.
    const engine::Color grey = engine::Selectable::kDisabledTint;
    EXPECT_EQ(game.harness().Find(kVideoLabel)->GetComponent<engine::Text>()->tint(), grey);
    EXPECT_EQ(game.harness().Find("UITipsPanel/Panel/Button/Ads")->GetComponent<engine::Image>()->tint(), grey);
}

TEST_F(TipsScreen, AScoreSuitShowsItsGoalInTheNumberFormatAndNoVideoButton) {
    game.data().m_playerData.m_fCumulativeScore = 1500.0f;
    // Carries the cumulative score over into the suits' progress; the tips then show 1500 out of
    // the 10000 needed for 104.
    game.data().UpdateSuitData();
    OpenSuits();
    game.ClickSuit("104");
    EXPECT_EQ(game.Text(kCaption), "Cumulative Score");
    // The expected text is built with the game's own formatter, so this checks which numbers are
    // shown and how they are joined, not the number format itself.
    const std::string progress = GameDataManager::StringSimple(1500.0f);
    EXPECT_EQ(game.Text(kProgress), progress + "/" + GameDataManager::StringSimple(10000.0f));
    EXPECT_FALSE(game.IsActive(kVideo));
}

// A video started on one screen is never counted by the other, hidden, one.
TEST_F(TipsScreen, AVideoForTheTipsScreenLeavesTheHiddenEndScreenAlone) {
    game.LoadVideo();
    // The run comes first so that the end screen has been open and is now hidden. It uses up no
    // video, so the one loaded above is still ready when the tips ask for it.
    game.PlayRunUntilDeath(300.0f);
    ASSERT_TRUE(game.IsActive("UIEndPanel"));
    game.Click("UIEndPanel/Panel/Main");
    // Read after the end screen has been left, so any later change would come from the video.
    const float banked = game.data().m_playerData.m_fGrossScore;

    OpenVideoSuit(0.0f);
    game.Click(kVideo);
    game.WatchVideo(true);
    EXPECT_EQ(game.Text(kProgress), "1/3");
    // Gives banking that takes some time to finish a chance to show up before the totals are
    // compared.
    game.AdvanceSeconds(1.0f);
    EXPECT_EQ(game.data().m_playerData.m_fGrossScore, banked) << "the end screen did not bank again";
    EXPECT_EQ(game.data().m_fCurScore, 0.0f);
    EXPECT_TRUE(game.IsActive("UITipsPanel"));
}

TEST_F(TipsScreen, AVideoForTheEndScreenLeavesTheHiddenTipsScreenAlone) {
    game.LoadVideo();
    OpenVideoSuit(0.0f);
    game.Click(kVideo);
    game.WatchVideo(true);  // the tips screen now counts every video it is shown for
    ASSERT_EQ(Suit(game.data(), "205").progress, 1.0f);
    game.Click("UITipsPanel/Panel/Close");
    game.Click("UISuitPanel/Panel/Close");

    // The first video was used up on the tips screen, so the end screen needs another.
    game.LoadVideo();
    game.PlayRunUntilDeath(300.0f);
    ASSERT_TRUE(game.IsActive("UIEndPanel"));
    game.Click("UIEndPanel/Panel/AD");
    game.WatchVideo(true);
    // The reward doubles the run's score, from 300 to 600, while the suit stays at the one video
    // counted before.
    EXPECT_EQ(game.data().m_fCurScore, 600.0f);
    EXPECT_EQ(Suit(game.data(), "205").progress, 1.0f);
}

TEST_F(TipsScreen, AVideoRewardBeforeAnyVideoWasAskedForIsLogged) {
    OpenVideoSuit(0.0f);
    // The reward event is sent directly, without a press of the video button, so the tips are open
    // but have not asked for a video. It has to be logged and must not count towards the suit.
    EventManagerTable::Game_EventManager.DispatchEvent(CBaseEvent(ON_WatchAdsOK, nullptr));
    const auto& log = game.device().recentLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "CallbackOnAdsWatchOK return NULL"), log.end());
    EXPECT_EQ(game.Text(kProgress), "0/3");
}

}  // namespace
}  // namespace blockshot::test
