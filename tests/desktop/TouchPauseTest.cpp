// The browser's pause: a button on the play field that a finger taps, the pause overlay it
// opens, and where the button sits on phones of every shape.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameComponents.h"
#include "ResetClassWideState.h"
#include "core/GameDataManager.h"
#include "desktop/DesktopShell.h"
#include "desktop/TouchPause.h"
#include "platform/scene/Scene.h"
#include "support/SceneHarness.h"

namespace blockshot {
namespace {

// Screen pixels, y up, as the world has them.
struct Box {
    float left, bottom, right, top;
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
    bool Inside(const Box& o) const { return left >= o.left && right <= o.right && bottom >= o.bottom && top <= o.top; }
};

class TouchPauseGame {
public:
    explicit TouchPauseGame(engine::Vector2 screen) {
        ResetClassWideState();
        HarnessOptions options;
        options.registerComponents = RegisterGameComponents;
        options.screenSize = screen;
        harness = std::make_unique<SceneHarness>(std::move(options));
        shell = std::make_unique<DesktopShell>(harness->engine(), harness->dataDir());
        harness->engine().LoadMainScene();
        shell->AttachRecords("DRAG TO MOVE");
        shell->AttachTouchPause();
        harness->Step();
    }
    ~TouchPauseGame() {
        harness.reset();
        ResetClassWideState();
    }
    void StartRun() {
        harness->Click("UIMainPanel/Game");
        harness->Step();
    }
    Box BoxOf(const char* path) const {
        engine::GameObject* node = harness->Find(path);
        if (!node) throw std::runtime_error(std::string("no node ") + path);
        engine::Vector2 corners[4];
        node->transform().WorldCorners(corners);
        return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
    }
    bool ButtonShown() const { return harness->IsActive(TouchPause::kButtonPath); }
    bool Paused() const { return harness->IsActive("PauseOverlay"); }
    GameDataManager& data() { return *GameDataManager::Instance(); }

    std::unique_ptr<SceneHarness> harness;
    std::unique_ptr<DesktopShell> shell;
};

TEST(TouchPause, ATapPausesTheRunTheOverlayTakesTapsAndTheButtonShowsOnlyInPlay) {
    TouchPauseGame game({1080.0f, 1920.0f});
    game.StartRun();
    ASSERT_TRUE(game.ButtonShown());
    EXPECT_EQ(game.harness->Text("PauseOverlay/Caption"), "Tap to resume");

    game.harness->Click(TouchPause::kButtonPath);
    ASSERT_TRUE(game.Paused());
    EXPECT_FALSE(game.ButtonShown()) << "the overlay has its own way back";
    const double stopped = game.harness->scene().clock().time();
    const float speed = game.data().m_fEnemyOrItemSpeed;
    game.harness->Step(60 * 6);
    EXPECT_EQ(game.harness->scene().clock().time(), stopped) << "game time ran on under the overlay";
    EXPECT_EQ(game.data().m_fEnemyOrItemSpeed, speed);

    game.harness->Click("PauseOverlay/Caption");  // a tap anywhere on the overlay
    EXPECT_FALSE(game.Paused());
    game.harness->Step();
    EXPECT_TRUE(game.ButtonShown());
    game.harness->Step(30);
    EXPECT_GT(game.harness->scene().clock().time(), stopped);

    game.harness->Click(TouchPause::kButtonPath);
    game.harness->Click("PauseOverlay/Resume");
    EXPECT_FALSE(game.Paused());

    game.data().m_fCurScore = 120.0f;
    const float banked = game.data().m_playerData.m_fGrossScore;
    game.harness->Step();
    game.harness->Click(TouchPause::kButtonPath);
    game.harness->Click("PauseOverlay/Main");
    game.harness->Step(2);
    EXPECT_TRUE(game.harness->IsActive("UIMainPanel"));
    EXPECT_EQ(game.data().m_playerData.m_fGrossScore, banked + 120.0f) << "MAIN MENU banks the run";
    EXPECT_FALSE(game.ButtonShown());

    // A death: the end of the run puts the button away.
    game.StartRun();
    ASSERT_TRUE(game.ButtonShown());
    game.data().m_iBulletAttack = 0;  // nothing breaks: the first row comes down onto the ship
    for (int frame = 0; frame < 60 * 10 && game.data().m_bIsMovement; ++frame) game.harness->Step();
    ASSERT_FALSE(game.data().m_bIsMovement) << "the run did not end";
    game.harness->Step();
    EXPECT_FALSE(game.ButtonShown());
}

// On phones from 9:16 to 9:21.5 and a 3:4 tablet: the button lies in the screen's top-left
// corner on the score plate (which the rows slide under), clear of the run's score and of
// the best score beside it.
TEST(TouchPause, TheButtonSitsOnThePlateClearOfTheScores) {
    for (const engine::Vector2 screen : {engine::Vector2{1080.0f, 1920.0f}, engine::Vector2{720.0f, 1280.0f},
                                         engine::Vector2{1170.0f, 2532.0f}, engine::Vector2{1080.0f, 2400.0f},
                                         engine::Vector2{1536.0f, 2048.0f}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
        TouchPauseGame game(screen);
        game.StartRun();
        ASSERT_TRUE(game.ButtonShown());
        const Box button = game.BoxOf(TouchPause::kButtonPath);
        const Box plate = game.BoxOf("UIGamePanel/Hud");
        EXPECT_TRUE(button.Inside(plate));
        EXPECT_LT(button.left, screen.x * 0.05f) << "in the corner";
        EXPECT_GT(button.right - button.left, screen.x * 0.09f) << "big enough for a fingertip";
        for (const char* other : {"UIGamePanel/Score", "UIGamePanel/Hud/Best", "UIGamePanel/Hud/BestCaption"}) {
            EXPECT_FALSE(button.Overlaps(game.BoxOf(other))) << other;
        }
        EXPECT_FALSE(game.BoxOf("UIGamePanel/Hud/Best").Overlaps(game.BoxOf("UIGamePanel/Score")));
    }
}

}  // namespace
}  // namespace blockshot
