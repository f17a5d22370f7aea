#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "support/AllocationCounter.h"
#include "RenderTestSupport.h"
#include "platform/app/render/HeadlessCanvas.h"
#include "platform/resources/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace engine;
using namespace rendertest;

namespace {

constexpr Rgb kNavy{13, 18, 41};  // Renderer::kBackground in bytes

// An 8 x 8 sprite, top half red and bottom half blue, so a flipped or turned draw shows.
std::unique_ptr<Sprite> TwoToneSprite() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    const SDL_Rect top{0, 0, 8, 4};
    const SDL_Rect bottom{0, 4, 8, 4};
    SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &bottom, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    return std::make_unique<Sprite>("twotone", s);
}

::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance = 2) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel (" << actual.r << "," << actual.g << "," << actual.b << ") is not ("
                                         << expected.r << "," << expected.g << "," << expected.b << ")";
}

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
};

// The bounds of every pixel clearly brighter than the background.
Box BrightBounds(const Png& png) {
    Box box;
    for (int y = 0; y < png.height(); ++y) {
        for (int x = 0; x < png.width(); ++x) {
            if (png.At(x, y).r < 128) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

using RendererTest = CanvasTest;

TEST_F(RendererTest, SpriteFillsItsRectUprightWithYUp) {
    auto sprite = TwoToneSprite();
    AddImage("sprite", 20, 40, 80, 80, Color::White()).SetSprite(sprite.get());
    // Yellow quad without a sprite near the top of the screen: y up puts it at the top rows.
    AddImage("plain", 150, 350, 40, 40, {1.0f, 1.0f, 0.0f, 1.0f});

    auto png = Shot("upright");
    ASSERT_TRUE(png->ok());
    ASSERT_EQ(png->width(), 200);
    ASSERT_EQ(png->height(), 400);
    // The rect spans world y 40..120, file rows 280..360; its upper half is the sprite's top.
    EXPECT_TRUE(Near(png->At(60, 290), {255, 0, 0}));
    EXPECT_TRUE(Near(png->At(60, 350), {0, 0, 255}));
    EXPECT_TRUE(Near(png->At(21, 281), {255, 0, 0}));
    EXPECT_TRUE(Near(png->At(18, 300), kNavy)) << "left of the rect";
    EXPECT_TRUE(Near(png->At(60, 362), kNavy)) << "below the rect";
    EXPECT_TRUE(Near(png->At(170, 30), {255, 255, 0}));
    EXPECT_TRUE(Near(png->At(170, 70), kNavy));
    EXPECT_TRUE(Near(png->At(100, 200), kNavy)) << "the background is the dark navy";
}

TEST_F(RendererTest, OpaqueSpriteStillBlendsWhenFaded) {
    auto sprite = TwoToneSprite();  // no translucent pixel
    AddImage("opaque", 20, 40, 80, 80, Color::White()).SetSprite(sprite.get());
    AddImage("faded", 20, 40, 80, 80, {1.0f, 1.0f, 1.0f, 0.5f}).SetSprite(sprite.get());
    auto png = Shot("opaquefade");
    EXPECT_TRUE(Near(png->At(60, 290), {255, 0, 0}));
    AddImage("fadedAlone", 120, 40, 60, 60, {1.0f, 1.0f, 1.0f, 0.5f}).SetSprite(sprite.get());
    png = Shot("opaquefade");
    EXPECT_TRUE(Near(png->At(150, 345), {static_cast<int>(kNavy.r * 0.5f), static_cast<int>(kNavy.g * 0.5f), 128 + kNavy.b / 2}, 3));
}

TEST_F(RendererTest, ColourTintsTheSprite) {
    auto sprite = TwoToneSprite();
    AddImage("tinted", 20, 40, 80, 80, {0.0f, 1.0f, 1.0f, 1.0f}).SetSprite(sprite.get());
    auto png = Shot("tint");
    EXPECT_TRUE(Near(png->At(60, 290), {0, 0, 0})) << "red times cyan is black";
    EXPECT_TRUE(Near(png->At(60, 350), {0, 0, 255}));
}

// Turns and mirrors of the two-tone sprite in a square at (100, 200): where the red half lands.
struct TurnCase {
    float rotation;
    Vector2 scale;
    int redX, redY, blueX, blueY;  // file pixels
    int outX = 100, outY = 150;    // just outside the drawn square
};

class TurnTest : public RendererTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTest, SpriteTurnsAndMirrorsWithItsRect) {
    auto sprite = TwoToneSprite();
    Image& image = AddImage("turned", 100, 200, 80, 80, Color::White());
    image.SetSprite(sprite.get());
    image.transform().SetPivot({0.5f, 0.5f});
    image.transform().SetLocalRotation(GetParam().rotation);
    image.transform().SetLocalScale({GetParam().scale.x, GetParam().scale.y, 1.0f});

    // The first frame turns the sprite as it draws; the second draws the copy baked for the turn.
    for (const char* frame : {"first frame", "baked"}) {
        auto png = Shot("turned");
        EXPECT_TRUE(Near(png->At(GetParam().redX, GetParam().redY), {255, 0, 0}, 4)) << frame;
        EXPECT_TRUE(Near(png->At(GetParam().blueX, GetParam().blueY), {0, 0, 255}, 4)) << frame;
        EXPECT_TRUE(Near(png->At(GetParam().outX, GetParam().outY), kNavy)) << frame << ": the square keeps its size";
    }
}

INSTANTIATE_TEST_SUITE_P(Turns, TurnTest,
                         ::testing::Values(TurnCase{0.0f, {1, 1}, 100, 175, 100, 225},
                                           TurnCase{90.0f, {1, 1}, 75, 200, 125, 200},    // counter-clockwise: top goes left
                                           TurnCase{-90.0f, {1, 1}, 125, 200, 75, 200},
                                           TurnCase{180.0f, {1, 1}, 100, 225, 100, 175},
                                           TurnCase{0.0f, {-1, 1}, 100, 175, 100, 225},   // mirrored across: top stays up
                                           TurnCase{0.0f, {1, -1}, 100, 225, 100, 175},   // mirrored upside down
                                           TurnCase{90.0f, {1, -1}, 125, 200, 75, 200},
                                           TurnCase{45.0f, {1, 1}, 85, 185, 115, 215, 65, 165}));  // a diamond

TEST_F(RendererTest, HierarchyOrderPaintsChildrenAndLaterSiblingsOnTop) {
    Image& parent = AddImage("parent", 0, 0, 200, 200, {1.0f, 0.0f, 0.0f, 1.0f});
    AddImage("child", 50, 50, 100, 100, {0.0f, 1.0f, 0.0f, 1.0f}, &parent.gameObject());
    AddImage("first", 0, 250, 100, 100, {0.0f, 0.0f, 1.0f, 1.0f});
    AddImage("second", 50, 250, 100, 100, {1.0f, 1.0f, 1.0f, 1.0f});

    auto png = Shot("order");
    EXPECT_TRUE(Near(png->At(100, 300), {0, 255, 0}));
    EXPECT_TRUE(Near(png->At(10, 390), {255, 0, 0}));
    EXPECT_TRUE(Near(png->At(75, 100), {255, 255, 255})) << "the later sibling covers the earlier";
    EXPECT_TRUE(Near(png->At(25, 100), {0, 0, 255}));
}

TEST_F(RendererTest, InactiveObjectsAndDisabledImagesDrawNothing) {
    Image& hiddenParent = AddImage("hiddenParent", 0, 0, 100, 100, {1.0f, 0.0f, 0.0f, 1.0f});
    AddImage("underHidden", 0, 0, 50, 50, {0.0f, 1.0f, 0.0f, 1.0f}, &hiddenParent.gameObject());
    hiddenParent.gameObject().SetActive(false);
    AddImage("disabled", 100, 0, 100, 100, {1.0f, 0.0f, 0.0f, 1.0f}).SetEnabled(false);

    auto png = Shot("hidden");
    EXPECT_TRUE(Near(png->At(25, 375), kNavy));
    EXPECT_TRUE(Near(png->At(150, 350), kNavy));
}

TEST_F(RendererTest, CanvasGroupAlphaMultipliesDownTheTree) {
    GameObject& group = scene.CreateObject("group");
    Place(group, 0, 0, 200, 400);
    group.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    AddImage("half", 0, 0, 100, 100, Color::White(), &group);

    GameObject& inner = scene.CreateObject("inner", &group);
    Place(inner, 0, 0, 200, 400);
    inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    AddImage("eighth", 100, 0, 100, 100, {1.0f, 1.0f, 1.0f, 0.5f}, &inner);

    GameObject& off = scene.CreateObject("off");
    Place(off, 0, 0, 200, 400);
    off.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    off.GetComponent<CanvasGroup>()->SetEnabled(false);
    AddImage("unfaded", 0, 300, 100, 100, Color::White(), &off);

    auto png = Shot("alpha");
    auto blend = [](float a) {
        auto mix = [a](int bg) { return static_cast<int>(255.0f * a + bg * (1.0f - a) + 0.5f); };
        return Rgb{mix(kNavy.r), mix(kNavy.g), mix(kNavy.b)};
    };
    EXPECT_TRUE(Near(png->At(50, 350), blend(0.5f), 3));
    EXPECT_TRUE(Near(png->At(150, 350), blend(0.125f), 3)) << "group 0.5 x group 0.5 x colour 0.5";
    EXPECT_TRUE(Near(png->At(50, 50), {255, 255, 255})) << "a disabled group fades nothing";
}

// Text: the string's box sits in the rect as its alignment says.
struct AlignCase {
    TextAlignment alignment;
    float fx;  // where the ink's centre should sit across the rect, 0 left .. 1 right
    float fy;  // and down it, 0 top .. 1 bottom
};

class TextAlignmentTest : public RendererTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignmentTest, InkSitsWhereTheAlignmentSays) {
    GameObject& o = scene.CreateObject("label");
    Place(o, 10, 100, 180, 200);  // file rows 100..300
    Text& text = o.AddComponent<Text>();
    text.SetText("88");
    text.SetFontSize(40);
    text.SetColor(Color::White());
    text.SetAlignment(GetParam().alignment);

    auto png = Shot("align");
    const Box ink = BrightBounds(*png);
    ASSERT_FALSE(ink.empty()) << "the label drew nothing";
    const float cx = (ink.left + ink.right) / 2.0f;
    const float cy = (ink.top + ink.bottom) / 2.0f;
    const float inkW = static_cast<float>(ink.right - ink.left);
    const float inkH = static_cast<float>(ink.bottom - ink.top);
    // Expected centre of the ink if it hugged the rect's edges; glyph bearings and the
    // font's line gap allow some pixels of slack.
    const float ex = 10 + inkW / 2 + (180 - inkW) * GetParam().fx;
    const float ey = 100 + inkH / 2 + (200 - inkH) * GetParam().fy;
    EXPECT_NEAR(cx, ex, 6.0f);
    EXPECT_NEAR(cy, ey, 12.0f);
    EXPECT_GT(inkH, 20.0f) << "40-pixel digits are about 29 pixels tall";
    EXPECT_LT(inkH, 36.0f);
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextAlignmentTest,
                         ::testing::Values(AlignCase{TextAlignment::UpperLeft, 0.0f, 0.0f},
                                           AlignCase{TextAlignment::MiddleCenter, 0.5f, 0.5f},
                                           AlignCase{TextAlignment::LowerRight, 1.0f, 1.0f}));

TEST_F(RendererTest, TextTakesColourAndGroupAlpha) {
    GameObject& group = scene.CreateObject("group");
    group.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Place(group, 0, 0, 200, 400);
    GameObject& o = scene.CreateObject("label", &group);
    Place(o, 0, 0, 200, 400);
    Text& text = o.AddComponent<Text>();
    text.SetText("W");
    text.SetFontSize(200);  // big enough for solid ink in the middle of a stroke
    text.SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    text.SetAlignment(TextAlignment::MiddleCenter);

    auto png = Shot("textcolour");
    int best = 0;
    Rgb brightest;
    for (int y = 0; y < png->height(); ++y) {
        for (int x = 0; x < png->width(); ++x) {
            const Rgb p = png->At(x, y);
            if (p.g > best) {
                best = p.g;
                brightest = p;
            }
        }
    }
    const Rgb expected{static_cast<int>(kNavy.r * 0.5f + 0.5f), static_cast<int>(255 * 0.5f + kNavy.g * 0.5f + 0.5f),
                       static_cast<int>(kNavy.b * 0.5f + 0.5f)};
    EXPECT_TRUE(Near(brightest, expected, 3));
}

TEST_F(RendererTest, SecondFrameRendersNoTextAndChangesRenderOnlyTheNewString) {
    for (const char* s : {"12", "345", "Game"}) {
        GameObject& o = scene.CreateObject(s);
        Place(o, 0, 0, 200, 100);
        Text& text = o.AddComponent<Text>();
        text.SetText(s);
        text.SetFontSize(30);
    }
    TextCache& cache = canvas.renderer().textCache();
    canvas.renderer().Render(scene);
    EXPECT_EQ(cache.renders(), 3u);

    canvas.renderer().Render(scene);
    EXPECT_EQ(cache.renders(), 3u) << "a second frame must come from the cache";
    EXPECT_EQ(cache.hits(), 3u);

    scene.FindRoot("12")->GetComponent<Text>()->SetText("13");
    canvas.renderer().Render(scene);
    EXPECT_EQ(cache.renders(), 4u);
    scene.FindRoot("345")->GetComponent<Text>()->SetFontSize(31);
    scene.FindRoot("Game")->GetComponent<Text>()->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    canvas.renderer().Render(scene);
    EXPECT_EQ(cache.renders(), 6u) << "size and colour are part of the key";
    scene.FindRoot("Game")->GetComponent<Text>()->SetColor({1.0f, 0.0f, 0.0f, 0.3f});
    canvas.renderer().Render(scene);
    EXPECT_EQ(cache.renders(), 6u) << "alpha is applied when drawing, not baked in";
}

TEST_F(RendererTest, OneTexturePerSprite) {
    auto a = TwoToneSprite();
    auto b = TwoToneSprite();
    for (int i = 0; i < 5; ++i) AddImage("a", 0, 0, 10, 10, Color::White()).SetSprite(a.get());
    AddImage("b", 0, 0, 10, 10, Color::White()).SetSprite(b.get());
    AddImage("plain", 0, 0, 10, 10, Color::White());
    canvas.renderer().Render(scene);
    canvas.renderer().Render(scene);
    EXPECT_EQ(canvas.renderer().textures().size(), 2u);
}

// Frames drawn over the last one (only what changed) against the same frames drawn whole,
// through what a frame can change: a block gliding, a sprite whose size animates (drawn
// scaled, which a tile's edge must not cut), a label's text, a fade, a turn, a new object.
TEST_F(RendererTest, EachFrameDrawnOverTheLastEqualsItDrawnWhole) {
    auto sprite = TwoToneSprite();
    HeadlessCanvas whole(FontFile(), kScreen);
    AddImage("backdrop", 0, 0, kScreen.x, kScreen.y, {0.2f, 0.3f, 0.4f, 1.0f});
    Image& glider = AddImage("glider", 0, 100, 40, 40, Color::White());
    glider.SetSprite(sprite.get());
    Image& pulse = AddImage("pulse", 100, 250, 20, 20, Color::White());
    pulse.SetSprite(sprite.get());
    Image& spinner = AddImage("spinner", 120, 60, 30, 30, Color::White());
    spinner.SetSprite(sprite.get());
    spinner.transform().SetPivot({0.5f, 0.5f});
    GameObject& label = scene.CreateObject("label");
    Place(label, 10, 330, 180, 60);
    Text& text = label.AddComponent<Text>();
    text.SetFontSize(30);
    GameObject& stretched = scene.CreateObject("stretched");
    Place(stretched, 10, 90, 100, 60);
    stretched.transform().SetLocalScale({1.37f, 1.37f, 1.0f});
    stretched.AddComponent<Text>().SetText("8888");
    for (int frame = 0; frame < 30; ++frame) {
        glider.transform().SetAnchoredPosition({3.7f * static_cast<float>(frame), 100.0f});
        const float size = 20.0f + static_cast<float>(frame % 12) * 3.0f;
        pulse.transform().SetSizeDelta({size, size});
        spinner.transform().SetLocalRotation(static_cast<float>(frame / 5) * 15.0f);
        text.SetText(std::to_string(100 - frame / 3));
        text.SetColor({1.0f, 1.0f, 1.0f, frame % 10 < 5 ? 1.0f : 0.6f});
        if (frame == 20) AddImage("late", 30, 200, 50, 50, {1.0f, 0.5f, 0.0f, 1.0f});
        auto kept = Shot("kept");
        whole.renderer().Invalidate();
        const auto wholeFile = TempPng("whole");
        ASSERT_TRUE(whole.renderer().SavePng(scene, wholeFile.string()));
        ASSERT_TRUE(kept->SameAs(Png(wholeFile))) << "frame " << frame;
    }
}

// A group shaken by whole-pixel draw offsets (a play field under a score plate) draws again
// only the tiles where it shows: none of those under an opaque plate drawn over it.
TEST_F(RendererTest, AShakenGroupDrawsAgainOnlyWhereItShows) {
    HeadlessCanvas whole(FontFile(), kScreen);
    AddImage("backdrop", 0, 0, kScreen.x, kScreen.y, {0.2f, 0.3f, 0.4f, 1.0f});
    GameObject& field = scene.CreateObject("field");
    Place(field, 0, 0, kScreen.x, kScreen.y);
    AddImage("row", 0, 350, 200, 40, {0.9f, 0.4f, 0.1f, 1.0f}, &field);  // rows 10-50 from the top
    AddImage("ship", 80, 40, 40, 40, {0.3f, 0.9f, 0.5f, 1.0f}, &field);
    AddImage("plate", 0, 320, 200, 80, {0.1f, 0.1f, 0.2f, 1.0f});  // rows 0-80: the row's two tiles
    Shot("first");
    // The ship's reach, in whole tiles: columns 64-128, rows 288-384 from the top.
    const long long shipTiles = 64 * 96;
    const Vector2 offsets[] = {{3.0f, -2.0f}, {-4.0f, 1.0f}, {2.0f, 4.0f}, {-1.0f, -3.0f}, {0.0f, 0.0f}};
    for (const Vector2 offset : offsets) {
        field.transform().SetDrawOffset(offset);
        auto kept = Shot("kept");
        EXPECT_GT(canvas.renderer().drawnPixels(), 0);
        EXPECT_LE(canvas.renderer().drawnPixels(), shipTiles) << "offset " << offset.x << ", " << offset.y;
        whole.renderer().Invalidate();
        const auto wholeFile = TempPng("whole");
        ASSERT_TRUE(whole.renderer().SavePng(scene, wholeFile.string()));
        ASSERT_TRUE(kept->SameAs(Png(wholeFile))) << "offset " << offset.x << ", " << offset.y;
    }
}

// A software renderer of its own and the game font, for text caches with small budgets.
class TextCacheTest : public ::testing::Test {
protected:
    ~TextCacheTest() override {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    // The bytes one rendered string holds (digits all have one width in the game font).
    std::size_t BytesOf(const char* text, int size) {
        TextCache probe(sdl, fonts, serials);
        const TextTexture* t = probe.Get(text, size, 0xFFFFFF);
        return t ? static_cast<std::size_t>(t->width) * static_cast<std::size_t>(t->height) * 4u : 0u;
    }

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    FontSet fonts{FontFile()};
    TextureSerials serials;
};

TEST_F(TextCacheTest, EvictsTheLeastRecentlyUsedPastItsByteBudget) {
    const std::size_t one = BytesOf("1", 20);
    ASSERT_GT(one, 0u);
    ASSERT_EQ(BytesOf("2", 20), one);
    TextCache cache(sdl, fonts, serials, one * 2 + one / 2);  // room for two
    ASSERT_NE(cache.Get("1", 20, 0xFFFFFF), nullptr);
    cache.Get("2", 20, 0xFFFFFF);
    cache.Get("1", 20, 0xFFFFFF);  // 1 is now the most recent
    cache.Get("3", 20, 0xFFFFFF);  // evicts 2
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.bytes(), one * 2);
    EXPECT_EQ(cache.renders(), 3u);
    cache.Get("1", 20, 0xFFFFFF);
    EXPECT_EQ(cache.renders(), 3u);
    cache.Get("2", 20, 0xFFFFFF);
    EXPECT_EQ(cache.renders(), 4u) << "2 was the least recently used";
    EXPECT_EQ(cache.Get("", 20, 0xFFFFFF), nullptr);
}

// Every hit makes a new score string: over a long run the cache must hold its budget, keep
// serving the current labels, and still draw a label bigger than the whole budget.
TEST_F(TextCacheTest, ScoresCountingUpStayWithinTheBudget) {
    const std::size_t budget = 64u * 1024u;
    TextCache cache(sdl, fonts, serials, budget);
    std::size_t most = 0;
    for (int score = 0; score < 3000; ++score) {
        const std::string text = std::to_string(score);
        const TextTexture* label = cache.Get(text, 48, 0xFFFFFF);
        ASSERT_NE(label, nullptr) << text;
        ASSERT_LE(cache.bytes(), budget) << "after " << text;
        most = std::max(most, cache.size());
        // The title stays in use all along, so it is never the one to go.
        cache.Get("Score", 48, 0xFFFFFF);
    }
    EXPECT_GT(most, 2u) << "the budget holds many small labels";
    const std::size_t rendered = cache.renders();
    cache.Get("2999", 48, 0xFFFFFF);
    cache.Get("Score", 48, 0xFFFFFF);
    EXPECT_EQ(cache.renders(), rendered) << "the latest labels are still cached";

    const TextTexture* huge = cache.Get("A title far wider than the whole budget", 200, 0xFFFFFF);
    ASSERT_NE(huge, nullptr);
    EXPECT_NE(huge->texture, nullptr);
    EXPECT_EQ(cache.size(), 1u) << "it is kept alone";
    cache.Get("7", 48, 0xFFFFFF);
    EXPECT_LE(cache.bytes(), budget) << "and goes at the next string";
}

// A score label changes at every hit, so new strings are drawn all through play: neither while
// the cache fills nor once it evicts may a new string cost a heap allocation. The budgets are
// a roomy one (it grows until it holds as many labels as it made nodes for, then evicts) and
// one that holds a few labels (it evicts at every miss).
TEST_F(TextCacheTest, NewStringsAllocateNothingWhileFillingOrEvicting) {
    const std::size_t one = BytesOf("88", 48);
    ASSERT_GT(one, 0u);
    for (const std::size_t budget : {one * 1000, one * 3}) {
        TextCache cache(sdl, fonts, serials, budget);
        cache.Get("0", 48, 0xFFFFFF);  // opens the font at this size
        char text[16];
        const long long before = counting::AllocationCount();
        for (int score = 1; score <= 400; ++score) {
            std::snprintf(text, sizeof text, "%d", score * 7);
            ASSERT_NE(cache.Get(text, 48, 0xFFFFFF), nullptr) << text;
            cache.Get("Score", 48, 0xFFFFFF);
        }
        EXPECT_EQ(counting::AllocationCount() - before, 0) << "budget of " << budget / one << " labels, " << cache.size() << " held";
        EXPECT_GE(cache.renders(), 401u) << "every new string is drawn";
    }
}

TEST(FontSet, MissingFontIsAnErrorNamingTheFile) {
    try {
        FontSet fonts("/nonexistent/Fonts/Nope.ttf");
        FAIL() << "a missing font must not be accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/Fonts/Nope.ttf"), std::string::npos) << e.what();
    }
}

}  // namespace
