/*
 * Checks how canvas groups combine down the tree, and how the scaler turns the screen size and a
 * width-to-height match into one canvas scale. The scaler cases each build a scene of their own,
 * so no scale carries over.
 */
#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"

using namespace engine;

namespace {

TEST(CanvasGroupInheritance, AlphasMultiplyAndFlagsAndDownTheTree) {
    Scene scene({900.0f, 1600.0f});
    GameObject& screen = scene.CreateObject("screen");
    GameObject& page = scene.CreateObject("page", &screen);
    GameObject& cell = scene.CreateObject("cell", &page);
    auto& outer = screen.AddComponent<CanvasGroup>();
    auto& inner = page.AddComponent<CanvasGroup>();
    outer.SetAlpha(0.5f);
    inner.SetAlpha(0.4f);
    // The cell has no group of its own and gets the product of those above it, 0.5 * 0.4 = 0.2.
    // The screen ignores the group below it.
    EXPECT_FLOAT_EQ(EffectiveAlpha(cell), 0.2f);
    EXPECT_FLOAT_EQ(EffectiveAlpha(screen), 0.5f);

    outer.SetInteractable(false);
    EXPECT_FALSE(EffectiveInteractable(cell));
    inner.SetBlocksRaycasts(false);
    EXPECT_FALSE(BlocksRaycasts(cell));
    EXPECT_TRUE(BlocksRaycasts(screen));

    // A disabled group has no say.
    outer.SetEnabled(false);
    // Both must go: inner alone would still give alpha 0.4 and block no raycasts.
    inner.SetEnabled(false);
    EXPECT_FLOAT_EQ(EffectiveAlpha(cell), 1.0f);
    EXPECT_TRUE(EffectiveInteractable(cell));
    EXPECT_TRUE(BlocksRaycasts(cell));
}

struct ScalerCase {
    Vector2 screen;
    float match;
    float scale;
};

class CanvasScalerCases : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScalerCases, BlendsWidthAndHeightRatiosInLogSpace) {
    const ScalerCase c = GetParam();
    Scene scene(c.screen);
    GameObject& root = scene.CreateObject("UIRoot");
    auto& scaler = root.AddComponent<CanvasScaler>();  // awake at once: writes the scale
    // No frame is stepped after this, so the new match must reach the scene's scale at once.
    scaler.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(scene.canvasScale(), c.scale, 1e-5f);
    EXPECT_NEAR(scaler.scaleFactor(), c.scale, 1e-5f);
}

// The numbers fit a 900 x 1600 reference: an 800 x 1600 screen gives 800 / 900 by width (match 0)
// and 1600 / 1600 by height (match 1). In the last case both ratios are 1, so even a match of 7
// leaves 1.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerCases,
                         ::testing::Values(ScalerCase{{1080.0f, 1920.0f}, 0.0f, 1.2f},
                                           ScalerCase{{1080.0f, 1920.0f}, 1.0f, 1.2f},
                                           ScalerCase{{800.0f, 1600.0f}, 0.0f, 800.0f / 900.0f},
                                           ScalerCase{{800.0f, 1600.0f}, 1.0f, 1.0f},
                                           // twice as wide and as tall: sqrt(2 * 1) halfway in log space
                                           ScalerCase{{1800.0f, 1600.0f}, 0.5f, 1.41421356f},
                                           ScalerCase{{900.0f, 1600.0f}, 7.0f, 1.0f}));

}  // namespace
