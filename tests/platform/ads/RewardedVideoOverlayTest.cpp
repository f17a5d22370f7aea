/*
 * Checks the screen that the rewarded-video service puts over the game: a root object with a
 * backdrop image, a countdown text and a close button. The overlay lives in the scene, so Frame
 * runs a whole scene frame and not just the service's Poll. Presses go straight to the button's
 * onClick, while a separate test uses raycasts to check what the pointer would hit. Each test
 * starts with a loaded video and an empty log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/LocalRewardedVideoService.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

class RewardedVideoOverlayTest : public testing::Test {
protected:
    void SetUp() override {
        m_scene.CreateObject("UIRoot");
        m_service.Initialize("app");
        m_service.rewardedVideo().onRewarded = [this](const Reward&) { m_log.push_back("rewarded"); };
        m_service.rewardedVideo().onClosed = [this] { m_log.push_back("closed"); };
        m_service.rewardedVideo().Load(AdRequest{}, "unit");
        m_service.LoadNow();
        m_service.Poll();
    }

    void Frame(float seconds) {
        // The order matters: the clock moves first so that updates see the new time, and destroyed
        // objects leave the scene only in the final flush.
        m_scene.clock().BeginFrame(seconds);
        m_scene.RunStarts();
        m_scene.RunUpdates();
        m_scene.RunTimers();
        m_service.Poll();
        m_scene.FlushDestroys();
    }

    // Call this and PressClose only while a video is shown, because overlay() is null at other
    // times.
    std::string Countdown() const {
        return m_service.overlay()->Find("Countdown")->GetComponent<Text>()->text();
    }
    void PressClose() { m_service.overlay()->Find("Close")->GetComponent<Button>()->onClick.Invoke(); }

    Scene m_scene{{1080, 1920}};
    LocalRewardedVideoService m_service{m_scene};
    std::vector<std::string> m_log;
};

TEST_F(RewardedVideoOverlayTest, CoversTheScreenAboveEverythingWhileShown) {
    EXPECT_EQ(m_service.overlay(), nullptr);
    m_service.Show();
    GameObject* overlay = m_service.overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay, m_scene.root(m_scene.rootCount() - 1));
    EXPECT_EQ(overlay->transform().size(), Vector2(1080, 1920));
    const Image* backdrop = overlay->GetComponent<Image>();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->raycastTarget()) << "the game below must not be clickable";

    // A root created later would take the last place, so the overlay has to move itself back to
    // the end within one frame.
    m_scene.CreateObject("LateRoot");
    Frame(1.0f / 60.0f);
    EXPECT_EQ(m_scene.root(m_scene.rootCount() - 1), overlay) << "it stays the last root";
}

TEST_F(RewardedVideoOverlayTest, ThePointerReachesOnlyTheOverlay) {
    GameObject& gameButton = m_scene.CreateObject("PlayButton");
    gameButton.transform().SetSizeDelta({400, 200});
    gameButton.AddComponent<Image>();
    gameButton.AddComponent<Button>();
    const Vector2 middle{540, 960};
    // Proves that the button is hit without the overlay, so the next raycast shows a real change.
    ASSERT_EQ(EventSystem::Raycast(m_scene, middle), &gameButton);

    m_service.Show();
    EXPECT_EQ(EventSystem::Raycast(m_scene, middle), m_service.overlay());
    const float s = m_scene.canvasScale();
    // The button's centre lies 36 + 65 = 101 design units in from the far edge on both axes,
    // scaled to pixels. With a scale of 1 that would be (979, 1819).
    const Vector2 closeCentre{1080 - (36 + 65) * s, 1920 - (36 + 65) * s};
    EXPECT_EQ(EventSystem::Raycast(m_scene, closeCentre), m_service.overlay()->Find("Close"));
}

TEST_F(RewardedVideoOverlayTest, CountsDownInWholeSecondsThenSaysTheRewardIsEarned) {
    m_service.Show();
    EXPECT_EQ(Countdown(), "Reward in 5");
    // Remaining time is rounded up: 4.5 s still reads 5, and after two more seconds 2.5 s reads 3.
    Frame(0.5f);
    EXPECT_EQ(Countdown(), "Reward in 5");
    Frame(2.0f);
    EXPECT_EQ(Countdown(), "Reward in 3");
    m_service.Earn();
    // Earn alone is not expected to change the text; the frame lets the overlay rewrite it.
    Frame(0.0f);
    EXPECT_EQ(Countdown(), "Reward earned");
}

TEST_F(RewardedVideoOverlayTest, TheCloseButtonClosesAndTakesTheOverlayAway) {
    for (const bool waited : {false, true}) {
        SCOPED_TRACE(waited ? "after the countdown" : "early");
        m_log.clear();
        m_service.rewardedVideo().Load(AdRequest{}, "unit");
        m_service.LoadNow();
        m_service.Show();
        if (waited) Frame(LocalRewardedVideoService::kCountdownSeconds);
        // Counted while the overlay is still up, so exactly one root must be gone afterwards.
        const std::size_t roots = m_scene.rootCount();
        PressClose();
        EXPECT_FALSE(m_service.isShowing());
        // The service lets go of the overlay at once, but the root count is read after a frame
        // because destroys are flushed at its end.
        EXPECT_EQ(m_service.overlay(), nullptr);
        Frame(0.0f);
        EXPECT_EQ(m_scene.rootCount(), roots - 1);
        EXPECT_EQ(m_log, waited ? (std::vector<std::string>{"rewarded", "closed"}) : std::vector<std::string>{"closed"});
    }
}

}  // namespace
