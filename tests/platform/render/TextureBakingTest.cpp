#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <ostream>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/app/render/HeadlessCanvas.h"
#include "platform/app/render/TextureCache.h"
#include "platform/resources/Sprite.h"
#include "platform/ui/Image.h"

using namespace engine;
using namespace rendertest;

namespace {

constexpr Rgb kNavy{13, 18, 41};  // Renderer::kBackground in bytes

// A sprite of one colour per column band: `bands` as (red, green, blue, alpha), left to right.
std::unique_ptr<Sprite> BandSprite(int width, int height, const std::vector<SDL_Color>& bands) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    const int band = width / static_cast<int>(bands.size());
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const SDL_Rect r{static_cast<int>(i) * band, 0, band, height};
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, bands[i].r, bands[i].g, bands[i].b, bands[i].a));
    }
    return std::make_unique<Sprite>("bands", s);
}

class TextureBakingTest : public CanvasTest {
protected:
    Image& AddSprite(const char* name, float x, float y, float w, float h, const Sprite* sprite, float alpha = 1.0f) {
        Image& image = AddImage(name, x, y, w, h, {1.0f, 1.0f, 1.0f, alpha});
        image.SetSprite(sprite);
        return image;
    }
};

TEST_F(TextureBakingTest, ASizeIsBakedOnItsFirstDrawAndAnAnimatedSizeOnlyWhereItRests) {
    auto sprite = BandSprite(8, 8, {{255, 0, 0, 255}});
    TextureCache& textures = canvas.renderer().textures();
    AddSprite("native", 0, 0, 8, 8, sprite.get());
    AddSprite("steady", 20, 20, 40, 40, sprite.get());
    AddSprite("another", 100, 20, 30, 30, sprite.get());
    canvas.renderer().Render(scene);
    EXPECT_EQ(textures.bakedCount(), 2u) << "both sizes of the first frame are baked at once; its own size never is";
    canvas.renderer().Render(scene);
    EXPECT_EQ(textures.bakes(), 2u) << "and only once";

    Image& pulsing = AddSprite("pulsing", 100, 100, 10, 10, sprite.get());
    for (int frame = 0; frame < 100; ++frame) {
        pulsing.transform().SetSizeDelta({10.0f + static_cast<float>(frame), 10.0f + static_cast<float>(frame)});
        canvas.renderer().Render(scene);
    }
    EXPECT_LE(textures.bakes(), 4u) << "a size that changes every frame stops being baked after a frame or two";
    const std::size_t beforeRest = textures.bakes();
    canvas.renderer().Render(scene);
    canvas.renderer().Render(scene);
    EXPECT_EQ(textures.bakes(), beforeRest + 1) << "the size it comes to rest at is baked";
}

// A sprite shrunk and one turned, with detail a nearest-pixel draw would show: the frame drawn
// once (as a one-shot screenshot is) must be the frame drawn ever after.
TEST_F(TextureBakingTest, TheFirstFrameLooksLikeEveryLaterOne) {
    auto stripes = BandSprite(64, 64, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 128}});
    AddSprite("shrunk", 10, 10, 27, 27, stripes.get());
    Image& turned = AddSprite("turned", 100, 200, 50, 50, stripes.get());
    turned.transform().SetPivot({0.5f, 0.5f});
    turned.transform().SetLocalRotation(30.0f);
    auto first = Shot("first-frame");
    auto later = Shot("later-frame");
    EXPECT_TRUE(first->SameAs(*later));
}

TEST_F(TextureBakingTest, ShrinkingKeepsTheColourOfClearPixelsOutOfTheEdges) {
    // Opaque red, then clear pixels that happen to hold green: shrunk to half, the edge may
    // fade but must never turn green.
    auto sprite = BandSprite(8, 8, {{255, 0, 0, 255}, {0, 255, 0, 0}});
    AddSprite("shrunk", 0, 0, 4, 4, sprite.get());
    for (const char* frame : {"first frame", "baked"}) {
        auto png = Shot("shrunk");
        for (int x = 0; x < 4; ++x) {
            const Rgb p = png->At(x, 398);
            EXPECT_LE(p.g, kNavy.g + 2) << frame << ", column " << x;
        }
        EXPECT_GT(png->At(0, 398).r, 200) << frame;
        EXPECT_GT(png->At(3, 398).b, 20) << frame << ": the clear side shows the background";
    }
}

// The frame before paints the whole screen white; what the next frame's first draw is
// decides whether the background colour must be laid first.
struct ClearCase {
    const char* name;
    float x, y, w, h;  // the first draw's rect
    float alpha;
    bool translucentSprite;
    Rgb expectedAt100x100;  // file pixel (100, 100), inside the rect
    Rgb expectedAt1x1;      // a corner: inside only the full-screen rects
};

void PrintTo(const ClearCase& c, std::ostream* out) { *out << c.name; }

class ClearTest : public TextureBakingTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearTest, LastFrameNeverShowsThrough) {
    const ClearCase& c = GetParam();
    auto white = BandSprite(8, 8, {{255, 255, 255, 255}});
    auto red = BandSprite(8, 8, {{255, 0, 0, 255}});
    auto halfRed = BandSprite(8, 8, {{255, 0, 0, 128}});
    Image& previous = AddSprite("previous", 0, 0, kScreen.x, kScreen.y, white.get());
    Shot("clear-previous");
    previous.gameObject().SetActive(false);
    AddSprite("first", c.x, c.y, c.w, c.h, c.translucentSprite ? halfRed.get() : red.get(), c.alpha);

    for (const char* frame : {"first frame", "baked"}) {
        auto png = Shot("clear");
        EXPECT_TRUE(std::abs(png->At(100, 100).r - c.expectedAt100x100.r) <= 3 &&
                    std::abs(png->At(100, 100).g - c.expectedAt100x100.g) <= 3 &&
                    std::abs(png->At(100, 100).b - c.expectedAt100x100.b) <= 3)
            << c.name << ", " << frame << ": (" << png->At(100, 100).r << "," << png->At(100, 100).g << "," << png->At(100, 100).b
            << ")";
        EXPECT_TRUE(std::abs(png->At(1, 1).r - c.expectedAt1x1.r) <= 3 && std::abs(png->At(1, 1).g - c.expectedAt1x1.g) <= 3 &&
                    std::abs(png->At(1, 1).b - c.expectedAt1x1.b) <= 3)
            << c.name << ", " << frame << ": corner (" << png->At(1, 1).r << "," << png->At(1, 1).g << "," << png->At(1, 1).b << ")";
    }
}

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kRedOverNavy{134, 9, 20};  // half red over the background

INSTANTIATE_TEST_SUITE_P(FirstDraws, ClearTest,
                         ::testing::Values(ClearCase{"opaque, whole screen", 0, 0, 200, 400, 1.0f, false, kRed, kRed},
                                           ClearCase{"opaque, part of the screen", 50, 50, 100, 300, 1.0f, false, kRed, kNavy},
                                           ClearCase{"faded, whole screen", 0, 0, 200, 400, 0.5f, false, kRedOverNavy, kRedOverNavy},
                                           ClearCase{"translucent pixels, whole screen", 0, 0, 200, 400, 1.0f, true, kRedOverNavy,
                                                     kRedOverNavy}));

TEST_F(TextureBakingTest, BakedCopiesStayWithinTheirBudgetDroppingTheLeastRecentlyDrawn) {
    auto sprite = BandSprite(8, 8, {{255, 0, 0, 255}});
    const std::size_t copy = 20u * 20u * 4u;
    TextureSerials serials;
    TextureCache textures(canvas.renderer().sdlRenderer(), serials, copy * 3);
    const auto bake = [&](int size) {
        textures.Sized(*sprite, size, size);  // the first ask only notes the size
        return textures.Sized(*sprite, size, size);
    };
    ASSERT_NE(bake(20), nullptr);
    for (int size = 21; size <= 30; ++size) {
        ASSERT_NE(bake(size), nullptr) << size;
        ASSERT_LE(textures.bakedBytes(), copy * 3) << size;
        textures.Sized(*sprite, 20, 20);  // kept in use
    }
    EXPECT_NE(textures.Sized(*sprite, 20, 20), nullptr) << "the one drawn all along is still there";
    EXPECT_EQ(textures.Sized(*sprite, 200, 200), nullptr) << "noted";
    EXPECT_EQ(textures.Sized(*sprite, 200, 200), nullptr) << "a copy bigger than the whole budget is never kept";
    EXPECT_LE(textures.bakedBytes(), copy * 3);
    const SpriteTexture* native = textures.Sized(*sprite, 8, 8);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->texture, textures.Get(*sprite).texture) << "its own size is the loaded texture";
}

}  // namespace
