#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <iterator>
#include <memory>
#include <ostream>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/app/render/HeadlessCanvas.h"
#include "platform/app/render/TextureCache.h"
#include "platform/resources/Sprite.h"
#include "platform/ui/DrawAhead.h"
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

// A 20 x 20 sprite: blue then green, opaque, inside a clear border two pixels wide.
std::unique_ptr<Sprite> FramedSprite() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    const SDL_Rect left{2, 2, 8, 16};
    const SDL_Rect right{10, 2, 8, 16};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 40, 90, 200, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 30, 180, 60, 255));
    return std::make_unique<Sprite>("framed", s);
}

// Clear but for a half-red bar across the middle, running out past the framed sprite's border.
std::unique_ptr<Sprite> BarSprite() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    const SDL_Rect bar{0, 8, 20, 4};
    SDL_FillRect(s, &bar, SDL_MapRGBA(s->format, 255, 0, 0, 128));
    return std::make_unique<Sprite>("bar", s);
}

bool Near(Rgb a, Rgb b, int within) {
    return std::abs(a.r - b.r) <= within && std::abs(a.g - b.g) <= within && std::abs(a.b - b.b) <= within;
}

struct LookCase {
    const char* name;
    float size;  // drawn at: 20 is the sprite's own size
    bool overlay;
    Color light;  // alpha 0: none
    // Drawn through a render target (a screenshot of another size), where SDL, not our writer,
    // copies pixels: the light is then baked into a copy.
    bool throughTarget = false;
};

void PrintTo(const LookCase& c, std::ostream* out) { *out << c.name; }

class SpriteLookTest : public TextureBakingTest, public ::testing::WithParamInterface<LookCase> {};

// A look is baked into the sprite's copy, and must draw what laying the overlay and then a
// fill of the light's colour over the sprite would: the same pixels (within rounding) wherever
// the sprite is opaque, the overlay's alone where only it has pixels, and the background where
// neither has any (a light lies on the sprite's pixels only, never on its clear ones).
TEST_P(SpriteLookTest, DrawsWhatLayingItOverTheSpriteWould) {
    const LookCase& c = GetParam();
    auto framed = FramedSprite();
    auto bar = BarSprite();
    Image& looked = AddSprite("looked", 20, 20, c.size, c.size, framed.get());
    if (c.overlay) looked.SetOverlay(bar.get());
    looked.SetLight(c.light);
    AddSprite("plain", 100, 20, c.size, c.size, framed.get());
    if (c.overlay) AddSprite("overlay", 100, 20, c.size, c.size, bar.get());
    if (c.light.a > 0.0f) AddImage("light", 100, 20, c.size, c.size, c.light);
    const int side = static_cast<int>(c.size);
    const int border = side / 10 + 1;  // clear in the sprite, whatever its resampling
    // Twice the screen's size: a screenshot then draws the scene at its own size into a target.
    engine::HeadlessCanvas bigger{FontFile(), {2.0f * kScreen.x, 2.0f * kScreen.y}};
    for (const char* frame : {"first frame", "again"}) {
        const auto file = TempPng("look");
        ASSERT_TRUE((c.throughTarget ? bigger : canvas).renderer().SavePng(scene, file.string())) << SDL_GetError();
        auto png = std::make_unique<Png>(file);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const Rgb got = png->At(20 + x, 400 - 20 - side + y);
                const Rgb laid = png->At(100 + x, 400 - 20 - side + y);
                const bool inside = x >= border && y >= border && x < side - border && y < side - border;
                // The bar's rows, and those its resampled edges may reach.
                const bool barRow = y > 8 * side / 20 && y < 12 * side / 20 - 1;
                const bool nearBar = y >= 8 * side / 20 - 1 && y <= 12 * side / 20;
                // Where only the overlay has pixels, a light lies on them but a fill would not.
                if (inside || (c.overlay && barRow && c.light.a == 0.0f)) {
                    EXPECT_TRUE(Near(got, laid, 3)) << frame << " (" << x << "," << y << "): " << got.r << "," << got.g << "," << got.b
                                                    << " vs " << laid.r << "," << laid.g << "," << laid.b;
                } else if (nearBar && c.overlay) {
                    continue;
                } else if (x < border / 2 || y < border / 2 || x >= side - border / 2 || y >= side - border / 2) {
                    EXPECT_TRUE(Near(got, kNavy, 1)) << frame << ": clear at (" << x << "," << y << ")";
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, SpriteLookTest,
                         ::testing::Values(LookCase{"lit white at its own size", 20.0f, false, {1.0f, 1.0f, 1.0f, 0.675f}},
                                           LookCase{"lit gold, enlarged", 30.0f, false, {1.0f, 0.78f, 0.22f, 0.95f}},
                                           LookCase{"lit faintly, shrunk", 14.0f, false, {1.0f, 1.0f, 1.0f, 0.225f}},
                                           LookCase{"overlaid at its own size", 20.0f, true, {1.0f, 1.0f, 1.0f, 0.0f}},
                                           LookCase{"overlaid, enlarged", 30.0f, true, {1.0f, 1.0f, 1.0f, 0.0f}},
                                           LookCase{"overlaid and lit", 30.0f, true, {1.0f, 1.0f, 1.0f, 0.45f}},
                                           LookCase{"lit, through a target", 30.0f, false, {1.0f, 0.78f, 0.22f, 0.95f}, true},
                                           LookCase{"overlaid and lit, through a target", 20.0f, true, {1.0f, 1.0f, 1.0f, 0.45f}, true}));

// A frame round a picture is an overlay reaching past its image, drawn as one copy of both:
// it must show what drawing the picture and then the frame over the bigger rect would, over
// the picture and past it, on the output and through a screenshot's target (the baked path).
TEST_F(TextureBakingTest, AnOverlayReachingPastItsImageDrawsAsTheOverlayOverThePictureWould) {
    auto framed = FramedSprite();
    auto bar = BarSprite();
    Image& looked = AddSprite("looked", 20, 20, 20, 20, framed.get());
    looked.SetOverlay(bar.get(), {30.0f, 30.0f});
    AddSprite("plain", 100, 20, 20, 20, framed.get());
    AddSprite("overlay", 95, 15, 30, 30, bar.get());
    engine::HeadlessCanvas bigger{FontFile(), {2.0f * kScreen.x, 2.0f * kScreen.y}};
    for (const bool throughTarget : {false, true}) {
        SCOPED_TRACE(throughTarget ? "through a target" : "on the output");
        const auto file = TempPng("reach");
        ASSERT_TRUE((throughTarget ? bigger : canvas).renderer().SavePng(scene, file.string())) << SDL_GetError();
        const Png png(file);
        int barPixels = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) {
                const Rgb got = png.At(15 + x, 400 - 15 - 30 + y);
                const Rgb laid = png.At(95 + x, 400 - 15 - 30 + y);
                EXPECT_TRUE(Near(got, laid, 3)) << "(" << x << "," << y << "): " << got.r << "," << got.g << "," << got.b << " vs "
                                                << laid.r << "," << laid.g << "," << laid.b;
                if ((x < 5 || x >= 25) && got.r > kNavy.r + 40) ++barPixels;
            }
        }
        EXPECT_GT(barPixels, 40) << "the bar shows past the picture, on both sides";
        EXPECT_TRUE(Near(png.At(12, 400 - 30), kNavy, 1)) << "nothing drawn past the overlay";
    }
}

// Looks named ahead are baked in the frames after they are named, so a block cracked or lit
// later bakes nothing on the frame it shows; the software output lays any other light on as
// it copies, so those cost no copy there.
TEST_F(TextureBakingTest, LooksNamedAheadAreReadyAndOtherLightsNeedNoCopy) {
    static constexpr Color kLights[] = {{1.0f, 1.0f, 1.0f, 0.3f}, {1.0f, 1.0f, 1.0f, 0.6f}, {1.0f, 0.8f, 0.2f, 0.9f}};
    constexpr Color kNoLight{1.0f, 1.0f, 1.0f, 0.0f};
    auto framed = FramedSprite();
    auto bar = BarSprite();
    DrawAhead ahead;
    scene.services().drawAhead = &ahead;
    ahead.Add(framed.get(), {30.0f, 30.0f});
    ahead.AddLook(framed.get(), {30.0f, 30.0f}, bar.get(), kNoLight);
    ahead.AddLook(framed.get(), {30.0f, 30.0f}, nullptr, kLights[0]);
    TextureCache& textures = canvas.renderer().textures();
    for (int frame = 0; frame < 3; ++frame) canvas.renderer().Render(scene);
    const std::size_t settled = textures.bakes();
    EXPECT_EQ(settled, 4u) << "the sprite, the overlay at its size, the two laid together and one light, with nothing on screen";

    Image& block = AddSprite("block", 20, 20, 30, 30, framed.get());
    for (const Sprite* overlay : {static_cast<const Sprite*>(nullptr), static_cast<const Sprite*>(bar.get())}) {
        block.SetOverlay(overlay);
        for (const Color& light : kLights) {
            block.SetLight(light);
            canvas.renderer().Render(scene);
        }
        block.SetLight(kNoLight);
        canvas.renderer().Render(scene);
    }
    EXPECT_EQ(textures.bakes(), settled) << "every look was ready";
    scene.services().drawAhead = nullptr;
}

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
