// What the renderer draws again when a frame follows another: the tiles of every draw that is
// not in both frames in the same order, and nothing else.
#include <gtest/gtest.h>

#include <SDL.h>

#include <ostream>
#include <vector>

#include "platform/app/render/DirtyTiles.h"
#include "platform/app/render/DrawList.h"
#include "platform/app/render/FrameDiff.h"

using namespace engine;

namespace {

constexpr SDL_Rect kArea{0, 0, 256, 256};

Draw Copy(int texture, std::uint64_t serial, SDL_Rect rect, Uint8 alpha = 255) {
    Draw d;
    d.kind = Draw::Kind::Copy;
    d.blend = SDL_BLENDMODE_BLEND;
    d.texture = reinterpret_cast<SDL_Texture*>(static_cast<std::uintptr_t>(texture));
    d.textureSerial = serial;
    d.rect = rect;
    d.color.a = alpha;
    return d;
}

// A draw that paints its rect over whatever lay there.
Draw Opaque(Draw d) {
    d.blend = SDL_BLENDMODE_NONE;
    return d;
}

const Draw kBackground = Copy(1, 1, kArea);
const Draw kBlock = Copy(2, 2, {40, 40, 20, 20});
const Draw kLabel = Copy(3, 3, {44, 44, 10, 10});
const Draw kShip = Copy(4, 4, {200, 200, 30, 30});
// The top two rows of tiles, drawn over the field.
const Draw kPlate = Opaque(Copy(7, 7, {0, 0, 256, 64}));

struct DiffCase {
    const char* name;
    std::vector<Draw> before;
    std::vector<Draw> after;
    std::vector<SDL_Rect> mustDraw;   // every tile these touch is drawn again
    std::vector<SDL_Rect> mustKeep;   // and none of these
};

void PrintTo(const DiffCase& c, std::ostream* out) { *out << c.name; }

class FrameDiffTest : public ::testing::TestWithParam<DiffCase> {};

TEST_P(FrameDiffTest, DrawsAgainExactlyWhereTheFramesDiffer) {
    const DiffCase& c = GetParam();
    DrawList before;
    DrawList after;
    for (const Draw& d : c.before) before.Add(d);
    for (const Draw& d : c.after) after.Add(d);
    DirtyTiles dirty;
    dirty.Reset(kArea);
    FrameDiff diff;
    diff.Mark(before, after, dirty);
    const std::vector<SDL_Rect>& rects = dirty.Rects();
    const auto drawn = [&](int x, int y) {
        const SDL_Point p{x, y};
        int hits = 0;
        for (const SDL_Rect& r : rects) hits += SDL_PointInRect(&p, &r) ? 1 : 0;
        return hits;
    };
    for (const SDL_Rect& r : c.mustDraw) {
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) ASSERT_EQ(drawn(x, y), 1) << c.name << ": (" << x << ", " << y << ")";
        }
    }
    for (const SDL_Rect& r : c.mustKeep) EXPECT_FALSE(dirty.Touches(r)) << c.name << ": " << r.x << ", " << r.y;
    for (const SDL_Rect& r : rects) {
        SDL_Rect inside;
        EXPECT_TRUE(SDL_IntersectRect(&r, &kArea, &inside) && SDL_RectEquals(&r, &inside)) << c.name << ": within the area";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameDiffTest,
    ::testing::Values(
        DiffCase{"the same frame", {kBackground, kBlock, kLabel, kShip}, {kBackground, kBlock, kLabel, kShip}, {}, {kArea}},
        DiffCase{"a block moved", {kBackground, kBlock, kShip}, {kBackground, Copy(2, 2, {40, 100, 20, 20}), kShip},
                 {{40, 40, 20, 20}, {40, 100, 20, 20}}, {kShip.rect}},
        DiffCase{"a label drawn from a new texture at the old one's address",
                 {kBackground, kBlock, kLabel}, {kBackground, kBlock, Copy(3, 9, kLabel.rect)}, {kLabel.rect}, {kShip.rect}},
        DiffCase{"two overlapping draws swap places", {kBackground, kBlock, kLabel, kShip}, {kBackground, kLabel, kBlock, kShip},
                 {kLabel.rect}, {kShip.rect}},
        DiffCase{"a draw comes in and pushes the rest down the list", {kBackground, kBlock, kShip},
                 {kBackground, Copy(5, 5, {100, 100, 8, 8}), kBlock, kShip}, {{100, 100, 8, 8}}, {kBlock.rect, kShip.rect}},
        DiffCase{"a draw goes", {kBackground, kBlock, kLabel, kShip}, {kBackground, kBlock, kShip}, {kLabel.rect},
                 {kShip.rect}},
        DiffCase{"a fade changes only the alpha", {kBackground, kShip}, {kBackground, Copy(4, 4, kShip.rect, 128)}, {kShip.rect},
                 {kBlock.rect}},
        DiffCase{"a draw past the edge", {kBackground}, {kBackground, Copy(6, 6, {240, -10, 40, 30})}, {{240, 0, 16, 20}},
                 {kBlock.rect}},
        DiffCase{"the first frame", {}, {kBackground, kShip}, {kArea}, {}},
        DiffCase{"a block moves under an opaque plate", {kBackground, Copy(2, 2, {40, 10, 20, 20}), kPlate},
                 {kBackground, Copy(2, 2, {44, 30, 20, 20}), kPlate}, {}, {kArea}},
        DiffCase{"a block moves out from under it", {kBackground, Copy(2, 2, {40, 30, 20, 20}), kPlate},
                 {kBackground, Copy(2, 2, {40, 50, 20, 20}), kPlate}, {{40, 64, 20, 6}}, {kPlate.rect}},
        DiffCase{"a label changes on the plate", {kBackground, kPlate, kLabel}, {kBackground, kPlate, Copy(3, 9, kLabel.rect)},
                 {kLabel.rect}, {kShip.rect}},
        DiffCase{"a block comes in under the plate and another goes", {kBackground, kPlate, Copy(5, 5, {10, 10, 8, 8})},
                 {kBackground, Copy(2, 2, {40, 10, 20, 20}), kPlate}, {{10, 10, 8, 8}}, {{40, 10, 20, 20}}},
        DiffCase{"the plate moves", {kBackground, kBlock, kPlate}, {kBackground, kBlock, Opaque(Copy(7, 7, {0, 2, 256, 64}))},
                 {{0, 0, 256, 66}}, {kShip.rect}},
        DiffCase{"a see-through plate", {kBackground, Copy(2, 2, {40, 10, 20, 20}), Copy(7, 7, kPlate.rect)},
                 {kBackground, Copy(2, 2, {44, 30, 20, 20}), Copy(7, 7, kPlate.rect)}, {{40, 10, 24, 40}}, {kShip.rect}},
        DiffCase{"a plate cut by the area's edge covers its tiles there",
                 {kBackground, Copy(2, 2, {236, 200, 20, 20}), Opaque(Copy(7, 7, {224, 192, 100, 100}))},
                 {kBackground, Copy(2, 2, {230, 210, 20, 20}), Opaque(Copy(7, 7, {224, 192, 100, 100}))}, {}, {kArea}}));

TEST(DirtyTiles, MarkedTilesBecomeFewDisjointRectsWithinTheArea) {
    DirtyTiles dirty;
    dirty.Reset(SDL_Rect{10, 20, 100, 70});  // 4 x 3 tiles, the last column and row partial
    EXPECT_TRUE(dirty.empty());
    EXPECT_TRUE(dirty.Rects().empty());
    dirty.Mark(SDL_Rect{15, 25, 40, 60});     // columns 0-1, rows 0-2
    dirty.Mark(SDL_Rect{107, 85, 50, 50});    // column 3, row 2, clipped
    const std::vector<SDL_Rect> rects = dirty.Rects();
    ASSERT_EQ(rects.size(), 2u);
    const auto is = [](const SDL_Rect& r, SDL_Rect expected) { return SDL_RectEquals(&r, &expected) == SDL_TRUE; };
    EXPECT_TRUE(is(rects[0], {10, 20, 64, 70}));
    EXPECT_TRUE(is(rects[1], {106, 84, 4, 6}));
    EXPECT_EQ(dirty.MarkedPixels(), 64 * 70 + 4 * 6);
    EXPECT_FALSE(dirty.Touches(SDL_Rect{80, 20, 10, 10}));
    EXPECT_TRUE(dirty.Touches(SDL_Rect{0, 0, 11, 21}));
}

}  // namespace
