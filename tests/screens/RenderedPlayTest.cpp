// The real game playing itself, drawn every frame the way a software window draws it (only
// what changed since the last frame): every frame must equal the same frame drawn whole.
#include <gtest/gtest.h>

#include <string>

#include "GameIdentity.h"
#include "core/GameDataManager.h"
#include "ScreenGame.h"
#include "gameplay/AutoPlayer.h"
#include "platform/app/Engine.h"
#include "platform/app/render/HeadlessCanvas.h"
#include "platform/app/render/Renderer.h"
#include "platform/render/RenderTestSupport.h"

namespace blockshot::test {
namespace {

TEST(RenderedPlay, EachFrameDrawnOverTheLastEqualsItDrawnWhole) {
    ScreenGameOptions options;
    options.screenSize = {540.0f, 960.0f};  // a quarter of the pixels, the same play
    ScreenGame game(options);
    const std::filesystem::path font = game.harness().engine().config().assetsDir / blockshot::kFontPath;
    engine::HeadlessCanvas kept(font, options.screenSize);
    engine::HeadlessCanvas whole(font, options.screenSize);
    AutoPlayer player(game.harness().scene());
    const long long framePixels = 540 * 960;
    int partial = 0;
    for (int frame = 1; frame <= 900; ++frame) {
        player.Act(game.harness().engine().events());
        game.Step();
        kept.renderer().Render(game.harness().scene());
        if (kept.renderer().drawnPixels() < framePixels) ++partial;
        if (frame % 45 != 0) continue;
        const auto keptFile = rendertest::TempPng("kept");
        const auto wholeFile = rendertest::TempPng("whole");
        // Nothing changed since the frame just drawn, so this draws nothing more.
        ASSERT_TRUE(kept.renderer().SavePng(game.harness().scene(), keptFile.string()));
        whole.renderer().Invalidate();
        ASSERT_TRUE(whole.renderer().SavePng(game.harness().scene(), wholeFile.string()));
        EXPECT_TRUE(rendertest::Png(keptFile).SameAs(rendertest::Png(wholeFile))) << "frame " << frame;
    }
    EXPECT_GT(partial, 600) << "most frames draw only what changed";
}

// Three minutes of the real game on autoplay (runs, run ends, pickups, suits, every block's
// death): once the first minute has shown the field, the end screen and an effect of each
// kind, sprite copies stop piling up. What may still come is a first sight of a pickup or a
// suit at its own size, a handful of small copies.
TEST(RenderedPlay, SpriteCopiesStopGrowingAfterTheFirstMinute) {
    ScreenGameOptions options;
    options.screenSize = {540.0f, 960.0f};
    ScreenGame game(options);
    const std::filesystem::path font = game.harness().engine().config().assetsDir / blockshot::kFontPath;
    engine::HeadlessCanvas canvas(font, options.screenSize);
    const engine::TextureCache& textures = canvas.renderer().textures();
    AutoPlayer player(game.harness().scene());
    constexpr int kFirstMinute = 60 * 60;
    std::size_t bakesAfterWarmUp = 0;
    std::size_t bytesAfterWarmUp = 0;
    for (int frame = 1; frame <= 3 * kFirstMinute; ++frame) {
        player.Act(game.harness().engine().events());
        game.Step();
        canvas.renderer().Render(game.harness().scene());
        if (frame == kFirstMinute) {
            bakesAfterWarmUp = textures.bakes();
            bytesAfterWarmUp = textures.bakedBytes();
        }
    }
    ASSERT_GT(GameDataManager::Instance()->m_iRunsBanked, 2) << "several runs played";
    EXPECT_LE(textures.bakes() - bakesAfterWarmUp, 8u);
    EXPECT_LE(static_cast<double>(textures.bakedBytes()), 1.02 * static_cast<double>(bytesAfterWarmUp));
}

}  // namespace
}  // namespace blockshot::test
