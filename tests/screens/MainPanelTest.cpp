// The main screen of the real game: its logo by date and what its three buttons do.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "ScreenGame.h"
#include "audio/AudioController.h"
#include "core/GameDataManager.h"
#include "platform/ads/LocalRewardedVideoService.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Clock.h"
#include "platform/scene/Scene.h"
#include "screens/UIMainPanel.h"
#include "screens/UIPanelManager.h"

namespace blockshot::test {
namespace {

// Copies of the button click still playing.
int ClicksPlaying() { return std::max(0, AudioController::Instance()->countOf("button") - 1); }

// A launch date and whether the Christmas logo is expected on it.
struct LogoCase {
    engine::Date date;
    bool christmas;
};
// GoogleTest finds this by argument lookup and prints a failing case as, for example, 2024-12-1
// instead of as raw bytes.
void PrintTo(const LogoCase& c, std::ostream* os) { *os << c.date.year << "-" << c.date.month << "-" << c.date.day; }

class MainLogo : public ::testing::TestWithParam<LogoCase> {};

TEST_P(MainLogo, ShowsOnlyTheLogoOfTheSeason) {
    const LogoCase& c = GetParam();
    ScreenGameOptions options;
    // The date goes in before the game is constructed, because the logo is picked at launch and a
    // later change would have no effect.
    options.date = c.date;
    ScreenGame game(options);

    EXPECT_EQ(game.data().m_bIsChristmas, c.christmas);
    EXPECT_EQ(game.IsActive("UIMainPanel/Christmas"), c.christmas);
    EXPECT_EQ(game.IsActive("UIMainPanel/Logo"), !c.christmas);
}

// The dates sit on both edges of the season, which wraps over the new year: November 30 is out and
// December 1 in, January 2 is in and January 3 out. The June date checks an ordinary day far from
// either edge.
INSTANTIATE_TEST_SUITE_P(Dates, MainLogo,
                         ::testing::Values(LogoCase{{2024, 11, 30}, false}, LogoCase{{2024, 12, 1}, true},
                                           LogoCase{{2024, 12, 31}, true}, LogoCase{{2025, 1, 2}, true},
                                           LogoCase{{2025, 1, 3}, false}, LogoCase{{2024, 6, 15}, false}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(MainScreen, TheLogoIsChosenOncePerLaunch) {
    ScreenGameOptions options;
    options.date = {2024, 12, 24};
    ScreenGame game(options);
    // Clears the flag behind the screen's back. If the menu read it again on its next show, the
    // plain logo would appear and the checks below would fail.
    game.data().m_bIsChristmas = false;

    // The play field replaces the menu, so the second call is a real show of a hidden screen and
    // not a repeat that the manager ignores.
    UIPanelManager::Instance()->showUI(EUiId::ID_GamePanel);
    game.Step();
    UIPanelManager::Instance()->showUI(EUiId::ID_MainPanel);
    game.Step();
    EXPECT_TRUE(game.IsActive("UIMainPanel/Christmas"));
    EXPECT_FALSE(game.IsActive("UIMainPanel/Logo"));
}

TEST(MainScreen, GameStartsARunFromTheBaseSpeedWhateverTheLastRunReached) {
    ScreenGame game;
    // Without a video the run closes by itself and the menu comes back.
    game.ads().FailLoad();
    game.Step();
    // Plays one full run first, so the click below starts a second run and leftovers from the
    // first would be noticed.
    game.PlayRunUntilDeath(30.0f);
    game.AdvanceSeconds(1.0f);
    ASSERT_TRUE(UIPanelManager::Instance()->isShown(EUiId::ID_MainPanel));
    ASSERT_FALSE(game.data().m_bIsMovement);

    // As a long run would have left them.
    GameDataManager& data = game.data();
    // Each value is deliberately different from what a fresh run must have: 720 against 320, 40
    // against 0, and a start time of 1 second that the clock has already passed.
    data.m_fEnemyOrItemSpeed = 720.0f;
    data.m_iGameCount = 40;
    data.m_fGameTime = 1.0f;
    AudioController& audio = *AudioController::Instance();
    // Counted before the press because earlier clicks may still be sounding; only the difference
    // of one proves that this press made a sound.
    const int clicks = ClicksPlaying();

    game.Click("UIMainPanel/Game");
    EXPECT_TRUE(data.m_bIsMovement);
    EXPECT_EQ(data.m_fEnemyOrItemSpeed, 320.0f);
    EXPECT_EQ(data.m_iGameCount, 0);
    // The start time is stamped during the click, while the clock may move on a frame before this
    // line reads it, hence a tolerance of one and a half frames instead of equality.
    EXPECT_NEAR(data.m_fGameTime, game.harness().scene().clock().time(), 1.5f * SceneHarness::kFrameTime)
        << "the difficulty ramp restarts now";
    EXPECT_EQ(data.m_fCurScore, 0.0f);
    EXPECT_EQ(ClicksPlaying(), clicks + 1) << "the press clicks";
    EXPECT_EQ(audio.lastSource()->clip(), audio.GetAudicClipInDic("button"));

    UIPanelManager& screens = *UIPanelManager::Instance();
    EXPECT_TRUE(screens.isShown(EUiId::ID_GamePanel));
    EXPECT_FALSE(screens.isShown(EUiId::ID_MainPanel));
    EXPECT_FALSE(game.IsActive("UIMainPanel"));
}

// A menu button's node name, the id of the screen it should open, and that screen's node. The
// button name also serves as the test name.
struct OpenCase {
    const char* button;
    EUiId screen;
    const char* screenNode;
};
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.button; }

class MainOpens : public ::testing::TestWithParam<OpenCase> {};

// Checks the manager's shown set and the scene nodes separately, since a screen could be listed as
// shown while its object is inactive, or the reverse.
TEST_P(MainOpens, TheScreenOverTheMenuAndLeavesTheMenuShown) {
    const OpenCase& c = GetParam();
    ScreenGame game;
    const int clicks = ClicksPlaying();

    game.Click(std::string("UIMainPanel/") + c.button);
    UIPanelManager& screens = *UIPanelManager::Instance();
    EXPECT_TRUE(screens.isShown(c.screen));
    EXPECT_TRUE(game.IsActive(c.screenNode));
    EXPECT_TRUE(screens.isShown(EUiId::ID_MainPanel));
    EXPECT_TRUE(game.IsActive("UIMainPanel"));
    EXPECT_FALSE(game.data().m_bIsMovement) << "no run starts";
    EXPECT_EQ(ClicksPlaying(), clicks + 1) << "the press clicks";
}

INSTANTIATE_TEST_SUITE_P(Buttons, MainOpens,
                         ::testing::Values(OpenCase{"Suit", EUiId::ID_SuitPanel, "UISuitPanel"},
                                           OpenCase{"Attribute", EUiId::ID_AttributePanel, "UIAttributePanel"}),
                         [](const auto& info) { return std::string(info.param.button); });

}  // namespace
}  // namespace blockshot::test
