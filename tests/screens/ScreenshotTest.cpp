// Pictures of every screen at 1080 x 1920 for the README. Written only when
// BLOCKSHOT_SCREENSHOT_DIR names a folder, so an ordinary test run leaves no files behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ScreenGame.h"
#include "core/GameDataManager.h"

namespace blockshot::test {
namespace {

TEST(ScreenshotTest, EveryScreen) {
    const char* folder = std::getenv("BLOCKSHOT_SCREENSHOT_DIR");
    if (!folder) GTEST_SKIP() << "set BLOCKSHOT_SCREENSHOT_DIR to write the screen pictures";
    const std::filesystem::path dir(folder);
    std::filesystem::create_directories(dir);

    ScreenGame game;
    // The scores go straight into the player data, and two frames run before the picture so that
    // the main screen has time to show them.
    game.data().m_playerData.m_fGrossScore = 2480.0f;
    game.data().m_playerData.m_fCumulativeScore = 5200.0f;
    game.Step(2);
    game.Screenshot(dir / "main.png");

    game.Click("UIMainPanel/Settings");
    game.Step(2);
    game.Screenshot(dir / "settings.png");
    // The open list lies under a blocker; pressing that closes the list before the next button is
    // pressed.
    game.Click("UIMainPanel/Settings/Blocker");

    game.Click("UIMainPanel/Attribute");
    game.Step(2);
    game.Screenshot(dir / "upgrade.png");
    game.Click("UIAttributePanel/Panel/Close");

    game.Click("UIMainPanel/Suit");
    // The cells are built on the screen's first frame and start on the one after, so the picture
    // waits for both.
    game.Step(3);
    game.Screenshot(dir / "suits.png");
    game.Click("UISuitPanel/Panel/Paging/Weapon");
    game.Step(2);
    game.Screenshot(dir / "suits_bullets.png");
    game.Click("UISuitPanel/Panel/Paging/Shooter");
    game.Step(2);

    // Without a ready video the tips would be pictured with a greyed button.
    game.LoadVideo();
    game.ClickSuit("105");
    game.Step(2);
    game.Screenshot(dir / "tips_video.png");
    game.Click("UITipsPanel/Panel/Close");
    // 104 is unlocked by score and 105 by videos, so the two pictures show both forms of the tips.
    game.ClickSuit("104");
    game.Step(2);
    game.Screenshot(dir / "tips_score.png");
    game.Click("UITipsPanel/Panel/Close");
    game.Click("UISuitPanel/Panel/Close");

    game.LoadVideo();
    game.PlayRunUntilDeath(1250.0f);
    game.Step(2);
    game.Screenshot(dir / "end.png");
}

}  // namespace
}  // namespace blockshot::test
