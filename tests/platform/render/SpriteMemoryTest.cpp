// What the sprite cache holds while a session draws: each sprite once, copies baked ahead
// for an animator's frames, and nothing that keeps growing.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/app/render/HeadlessCanvas.h"
#include "platform/app/render/TextureCache.h"
#include "platform/resources/Sprite.h"
#include "platform/ui/DrawAhead.h"
#include "platform/ui/Image.h"

using namespace engine;
using namespace rendertest;

namespace {

// A sprite with detail in both directions, so a wrong resample shows: a colour ramp across,
// and every fourth row half transparent.
SDL_Surface* RampSurface(int width, int height, Uint8 blue) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const SDL_Rect pixel{x, y, 1, 1};
            const Uint8 alpha = y % 4 == 0 ? 128 : 255;
            SDL_FillRect(s, &pixel, SDL_MapRGBA(s->format, static_cast<Uint8>(x * 255 / width), static_cast<Uint8>(y * 255 / height), blue, alpha));
        }
    }
    return s;
}

// The same pixels as a sprite read from a file, which can let its decoded pixels go.
std::unique_ptr<Sprite> FileSprite(const std::string& name, int width, int height, Uint8 blue) {
    const std::filesystem::path file = TempPng("sprite-" + name);
    SDL_Surface* s = RampSurface(width, height, blue);
    EXPECT_EQ(IMG_SavePNG(s, file.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
    return std::make_unique<Sprite>(name, file, width, height);
}

class SpriteMemoryTest : public CanvasTest {
protected:
    Image& AddSprite(const char* name, float x, float y, float w, float h, const Sprite* sprite, GameObject* parent = nullptr) {
        Image& image = AddImage(name, x, y, w, h, Color::White(), parent);
        image.SetSprite(sprite);
        return image;
    }
    TextureCache& textures() { return canvas.renderer().textures(); }
};

// Drawn only at baked sizes, a sprite is held once: no decoded pixels past the frame that
// used them and no texture as loaded. A size first asked for later decodes it again and
// draws exactly what a sprite that never let its pixels go draws.
TEST_F(SpriteMemoryTest, ASpriteHeldOnceStillDrawsRightAtASizeFirstAskedForLater) {
    auto fromFile = FileSprite("ramp", 40, 40, 60);
    auto inMemory = std::make_unique<Sprite>("ramp kept", RampSurface(40, 40, 60));
    Image& image = AddSprite("ramp", 10, 10, 30, 30, fromFile.get());
    canvas.renderer().Render(scene);
    canvas.renderer().Render(scene);
    EXPECT_FALSE(fromFile->holdsPixels()) << "let go once its copy is made";
    EXPECT_EQ(textures().loadedBytes(), 0u) << "never drawn at its own size, so no texture of it as loaded";

    image.transform().SetSizeDelta({57.0f, 23.0f});
    const auto later = Shot("held-once-later");
    image.SetSprite(inMemory.get());
    const auto kept = Shot("held-once-kept");
    ASSERT_TRUE(later->ok() && kept->ok());
    EXPECT_TRUE(later->SameAs(*kept));
    canvas.renderer().Render(scene);
    EXPECT_FALSE(fromFile->holdsPixels());

    image.transform().SetSizeDelta({40.0f, 40.0f});
    image.SetSprite(fromFile.get());
    canvas.renderer().Render(scene);
    EXPECT_EQ(textures().loadedBytes(), 40u * 40u * 4u) << "drawn at its own size: now its texture as loaded";
}

// The background is decoded on a thread of its own while the game loads: what it draws, and
// what it lets go, are those of a sprite decoded at its first draw. One decoded ahead and
// never drawn, or whose file turns out undecodable, costs nothing more.
TEST_F(SpriteMemoryTest, ASpriteDecodedAheadIsTheOneDecodedAtItsFirstDraw) {
    auto ahead = FileSprite("ahead", 40, 40, 90);
    auto atDraw = FileSprite("at draw", 40, 40, 90);
    ahead->DecodeAhead();
    ahead->DecodeAhead();  // once is enough; a second ask starts nothing
    Image& image = AddSprite("picture", 10, 10, 31, 29, ahead.get());
    const auto fromAhead = Shot("decoded-ahead");
    image.SetSprite(atDraw.get());
    const auto fromDraw = Shot("decoded-at-draw");
    ASSERT_TRUE(fromAhead->ok() && fromDraw->ok());
    EXPECT_TRUE(fromAhead->SameAs(*fromDraw));
    canvas.renderer().Render(scene);
    EXPECT_FALSE(ahead->holdsPixels()) << "let go once its copy is made, as any other";

    auto neverDrawn = FileSprite("never drawn", 16, 16, 30);
    neverDrawn->DecodeAhead();
    neverDrawn->ReleasePixels();
    EXPECT_FALSE(neverDrawn->holdsPixels());

    const std::filesystem::path garbage = TempPng("sprite-garbage");
    std::FILE* file = std::fopen(garbage.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("no picture here", file);
    std::fclose(file);
    const Sprite broken("broken", garbage, 8, 8);
    broken.DecodeAhead();
    EXPECT_EQ(broken.surface(), nullptr);
}

// Copies queued ahead at many sizes (a pickup's ring at each size it grows through) are made
// over several frames from one decoding: the file is not read again for each frame's share,
// and the pixels go once the last copy is made.
TEST_F(SpriteMemoryTest, ASpriteQueuedAtManySizesIsDecodedOnceForAllOfThem) {
    auto ring = FileSprite("queued", 40, 40, 120);
    auto cracks = FileSprite("queued overlay", 40, 40, 200);
    const SpriteLook cracked{cracks.get(), {}};
    const int sizes = 3 * static_cast<int>(TextureCache::kAheadPerFrame);
    textures().BakeSoon(*ring, 20, 20, 0.0, cracked);  // taken last, once its plain copy is made
    for (int i = 0; i < sizes; ++i) textures().BakeSoon(*ring, 20 + i, 20 + i);
    canvas.renderer().Render(scene);
    EXPECT_TRUE(ring->holdsPixels()) << "kept for the copies still queued";
    std::filesystem::remove(TempPng("sprite-queued"));  // read again, it would draw nothing

    for (int frame = 0; frame < 4; ++frame) canvas.renderer().Render(scene);
    const std::size_t bakes = textures().bakes();
    for (int i = 0; i < sizes; ++i) EXPECT_NE(textures().Sized(*ring, 20 + i, 20 + i), nullptr) << "size " << 20 + i;
    EXPECT_NE(textures().Made(*ring, 20, 20, cracked), nullptr);
    EXPECT_EQ(textures().bakes(), bakes) << "every copy was made ahead";
    EXPECT_FALSE(ring->holdsPixels()) << "let go after the last queued copy";
    EXPECT_FALSE(cracks->holdsPixels());
}

// A sprite named by two lists (a pickup's, then a screen's icon of the same picture, named a
// frame later) is decoded once for all their copies: named again in the frame that made its
// last queued copy, it keeps its pixels for the new one.
TEST_F(SpriteMemoryTest, ASpriteNamedAgainByALaterListIsNotDecodedAgain) {
    DrawAhead ahead;
    scene.services().drawAhead = &ahead;
    auto suit = FileSprite("two lists", 40, 40, 90);
    const int firstSizes = static_cast<int>(TextureCache::kAheadPerFrame) + 1;  // made over two frames
    for (int i = 0; i < firstSizes; ++i) ahead.Add(suit.get(), {static_cast<float>(20 + i), static_cast<float>(20 + i)});
    canvas.renderer().Render(scene);  // the first list taken
    canvas.renderer().Render(scene);  // all but one of its copies made, from one decoding
    ASSERT_TRUE(suit->holdsPixels());
    std::filesystem::remove(TempPng("sprite-two lists"));  // read again, it would draw nothing

    ahead.Add(suit.get(), {13.0f, 13.0f});  // the second list, named as the first one's last copy is made
    for (int frame = 0; frame < 3; ++frame) canvas.renderer().Render(scene);
    const std::size_t bakes = textures().bakes();
    EXPECT_NE(textures().Sized(*suit, 13, 13), nullptr) << "made from the pixels decoded for the first list";
    for (int i = 0; i < firstSizes; ++i) EXPECT_NE(textures().Sized(*suit, 20 + i, 20 + i), nullptr) << "size " << 20 + i;
    EXPECT_EQ(textures().bakes(), bakes);
    EXPECT_FALSE(suit->holdsPixels()) << "let go once the last copy of both lists is made";
}

// An animator shows every frame of every state in its image's rect: once one frame needs a
// copy at a size, the rest are baked too, a few per frame, so a state played for the first
// time much later bakes nothing. The copies baked ahead stay within the budget.
TEST_F(SpriteMemoryTest, AnAnimatorsFramesAreBakedAheadAtTheSizeOneOfThemIsDrawnAt) {
    std::vector<std::unique_ptr<Sprite>> frames;
    for (int i = 0; i < 6; ++i) frames.push_back(FileSprite("frame" + std::to_string(i), 20, 20, static_cast<Uint8>(40 * i)));
    Image& image = AddSprite("effect", 50, 50, 33, 33, frames[0].get());
    AnimatorDef def;
    for (int state = 0; state < 3; ++state) {
        AnimatorStateDef s;
        s.name = "State" + std::to_string(state);
        s.index = state + 1;
        s.clip.duration = 0.3f;
        s.clip.frames = {frames[state * 2].get(), frames[state * 2 + 1].get()};
        def.states.push_back(std::move(s));
    }
    image.gameObject().AddComponent<Animator>().Configure(std::move(def));

    canvas.renderer().Render(scene);
    EXPECT_EQ(textures().bakes(), 1u) << "the frame shown now";
    for (int frame = 0; frame < 5; ++frame) canvas.renderer().Render(scene);
    EXPECT_EQ(textures().bakes(), 6u) << "and the other five, a few at a time";
    EXPECT_EQ(textures().bakedBytes(), 6u * 33u * 33u * 4u);
    for (const auto& frame : frames) EXPECT_FALSE(frame->holdsPixels()) << frame->name();

    for (const auto& frame : frames) {
        image.SetSprite(frame.get());
        canvas.renderer().Render(scene);
    }
    EXPECT_EQ(textures().bakes(), 6u) << "every frame found its copy";

    TextureSerials serials;
    const std::size_t copy = 33u * 33u * 4u;
    TextureCache small(canvas.renderer().sdlRenderer(), serials, copy * 2);
    for (const auto& frame : frames) small.BakeSoon(*frame, 33, 33);
    for (int frame = 0; frame < 4; ++frame) {
        small.BeginFrame();
        EXPECT_LE(small.bakedBytes(), copy * 2) << "frame " << frame;
    }
    EXPECT_EQ(small.bakes(), 6u);
}

// A pop (an animator's scale from small through too big to its rest) draws its passing sizes
// scaled from the copy made ahead at its resting size: no texture of the sprite as loaded is
// made beside it, however big the picture on file.
TEST_F(SpriteMemoryTest, APopsPassingSizesAreDrawnFromItsRestingCopy) {
    AnimationSystem animation;
    scene.services().animation = &animation;
    DrawAhead ahead;
    scene.services().drawAhead = &ahead;
    auto big = FileSprite("pop", 120, 40, 150);
    Image& image = AddSprite("pop", 40, 100, 60, 20, big.get());
    AnimatorDef def;
    AnimatorStateDef pop;
    pop.name = "Pop";
    pop.index = 1;
    pop.clip.duration = 0.5f;
    pop.clip.frames = {big.get()};
    pop.clip.scale = {{0.0f, {0.3f, 0.3f}}, {0.2f, {1.15f, 1.15f}}, {0.3f, {1.0f, 1.0f}}};
    def.states.push_back(std::move(pop));
    def.defaultIndex = 1;
    image.gameObject().SetActive(false);
    image.gameObject().AddComponent<Animator>().Configure(std::move(def));
    ahead.AddTree(image.gameObject());
    for (int frame = 0; frame < 2; ++frame) canvas.renderer().Render(scene);  // its copy made while hidden
    const std::size_t bakes = textures().bakes();
    ASSERT_EQ(bakes, 1u);

    image.gameObject().SetActive(true);
    for (int frame = 0; frame < 30; ++frame) {
        animation.Advance(1.0f / 60.0f);
        canvas.renderer().Render(scene);
    }
    EXPECT_EQ(textures().loadedBytes(), 0u) << "no texture of the picture as loaded";
    EXPECT_EQ(textures().bakes(), bakes) << "nor a copy at a passing size";
    EXPECT_NE(textures().Made(*big, 60, 20, {}), nullptr) << "the resting copy it was drawn from";
    image.gameObject().SetActive(false);  // out of the animation system before it goes
}

// Copies named ahead sprite after sprite, size by size (as a field's rows name them), are
// made sprite by sprite: only the sprite whose copies are being made holds its pixels, not
// every sprite from its first size to its last.
TEST_F(SpriteMemoryTest, CopiesNamedSizeBySizeHoldOneSpritesPixelsAtATime) {
    std::vector<std::unique_ptr<Sprite>> sprites;
    for (int i = 0; i < 4; ++i) sprites.push_back(FileSprite("named" + std::to_string(i), 24, 24, static_cast<Uint8>(60 * i)));
    const SpriteLook lit{nullptr, SDL_Color{255, 255, 255, 96}};
    const std::vector<int> sizes{10, 14, 18};
    for (int size : sizes) {
        for (const auto& sprite : sprites) {
            textures().BakeSoon(*sprite, size, size);
            textures().BakeSoon(*sprite, size, size, 0.0, lit);
        }
    }
    for (int frame = 0; frame < 4; ++frame) {
        canvas.renderer().Render(scene);
        int holding = 0;
        for (const auto& sprite : sprites) holding += sprite->holdsPixels() ? 1 : 0;
        EXPECT_LE(holding, 1) << "after frame " << frame;
    }
    for (const auto& sprite : sprites) {
        EXPECT_FALSE(sprite->holdsPixels()) << sprite->name();
        for (int size : sizes) EXPECT_NE(textures().Made(*sprite, size, size, lit), nullptr) << sprite->name() << " at " << size;
    }
}

// Sprites named ahead (as the scene has them: logical sizes, counter-clockwise turns) are
// made in the frames after they are named, at the size and turn the output draws them at:
// here a canvas of half the screen's size. Shown later, upright, turned and as a tree of an
// anchored child, they find their copies and bake nothing more.
TEST_F(SpriteMemoryTest, SpritesNamedAheadAreReadyAtTheSizeAndTurnTheyAreDrawnAt) {
    HeadlessCanvas half(FontFile(), {kScreen.x / 2.0f, kScreen.y / 2.0f});
    DrawAhead ahead;
    scene.services().drawAhead = &ahead;
    auto ship = FileSprite("ship", 40, 40, 60);
    auto shot = FileSprite("shot", 20, 30, 120);
    auto badge = FileSprite("badge", 16, 16, 200);
    Image& upright = AddSprite("upright", 10.3f, 20.0f, 57.0f, 23.0f, ship.get());
    Image& turned = AddSprite("turned", 100.0f, 100.0f, 21.6f, 36.0f, shot.get());
    turned.transform().SetLocalRotation(6.0f);
    Image& child = AddSprite("badge", 0.0f, 0.0f, 0.0f, 0.0f, badge.get(), &upright.gameObject());
    child.transform().SetAnchors({0.25f, 0.0f}, {0.75f, 1.0f});
    child.transform().SetSizeDelta({0.0f, 0.0f});

    ahead.Add(ship.get(), {57.0f, 23.0f});
    ahead.Add(shot.get(), {21.6f, 36.0f}, 6.0f);
    ahead.AddTree(child.gameObject());
    for (Image* image : {&upright, &turned}) image->gameObject().SetActive(false);
    for (int frame = 0; frame < 3; ++frame) half.renderer().Render(scene);
    TextureCache& cache = half.renderer().textures();
    EXPECT_EQ(cache.bakes(), 3u) << "every wish made while nothing shows";

    for (Image* image : {&upright, &turned}) image->gameObject().SetActive(true);
    for (int frame = 0; frame < 3; ++frame) half.renderer().Render(scene);
    EXPECT_EQ(cache.bakes(), 3u) << "each drawn sprite met the copy made for it";
}

}  // namespace
