#include "Families.h"
#include "Gloss.h"
#include "Rng.h"

#include <array>
#include <cmath>
#include <string>

namespace blockshot::assetgen {

namespace {

constexpr int BlockSize = 200;
constexpr int Fine = 3;
constexpr int BigIndex = 6;

const RoundRect BlockBody{8.0f, 6.0f, 184.0f, 180.0f, 30.0f};

struct BlockLook {
    Rgba base;
    bool festive = false;
    Rgba ribbon{};
};

const std::array<BlockLook, 7> RegularLooks{{{Hex(0x1fc8e6)},
                                             {Hex(0x36d06a)},
                                             {Hex(0xe0409f)},
                                             {Hex(0xff8a2a)},
                                             {Hex(0x9aa6bd)},
                                             {Hex(0x3a78ff)},
                                             {Hex(0xf5b81c)}}};

const std::array<BlockLook, 7> FestiveLooks{{{Hex(0xe0353a), true, Hex(0x2fae5a)},
                                             {Hex(0x25a050), true, Hex(0xe23a3a)},
                                             {Hex(0xb81d45), true, Hex(0xffd24a)},
                                             {Hex(0x1c7f4a), true, Hex(0xffd24a)},
                                             {Hex(0xc79aa3), true, Hex(0xf4f4f4)},
                                             {Hex(0x3f97d6), true, Hex(0xf4f4f4)},
                                             {Hex(0xf2b31b), true, Hex(0xd42a2a)}}};

// Thin dark cracks from an off-centre point, alone on a clear sprite: laid over the one block
// of a row that is weakened, so it looks one hit from breaking whatever its colour.
void DrawCracks(Raster& canvas) {
    Rng rng(4242);
    const Vec2 origin{82.0f, 78.0f};
    for (int branch = 0; branch < 5; ++branch) {
        float angle = static_cast<float>(branch) * 1.2566f + rng.Range(-0.3f, 0.3f);
        Vec2 at = origin;
        float width = 3.2f;
        for (int step = 0; step < 4; ++step) {
            const float length = rng.Range(16.0f, 28.0f);
            const Vec2 next{at.x + std::cos(angle) * length, at.y + std::sin(angle) * length};
            const Intersection<Segment, RoundRect> crack{{at, next, width * 0.5f}, BlockBody};
            canvas.Fill(Intersection<Segment, RoundRect>{{at + Vec2{1.5f, 2.0f}, next + Vec2{1.5f, 2.0f}, width * 0.5f}, BlockBody},
                        Hex(0xffffff, 0.35f));
            canvas.Fill(crack, Hex(0x1a1d28, 0.8f));
            at = next;
            angle += rng.Range(-0.5f, 0.5f);
            width *= 0.75f;
        }
    }
}

// A lumpy snow cap along the top edge, kept inside the block's outline.
void DrawSnowCap(Raster& canvas, int seed) {
    Rng rng(static_cast<std::uint64_t>(seed) * 7919u + 17u);
    const RoundRect outline{BlockBody.x - 2.0f, BlockBody.y - 3.0f, BlockBody.w + 4.0f, BlockBody.h, BlockBody.radius};
    const Rgba snow = Hex(0xffffff);
    const Rgba shade = Hex(0xd6e6f5);
    auto paint = [&](float, float v) { return Mix(snow, shade, Clamp01((v - 10.0f) / 40.0f)); };
    canvas.Fill(Intersection<RoundRect, RoundRect>{outline, {0.0f, 0.0f, 200.0f, 30.0f, 0.0f}}, paint);
    for (float x = 16.0f; x < 190.0f; x += rng.Range(20.0f, 30.0f)) {
        const float r = rng.Range(9.0f, 15.0f);
        canvas.Fill(Intersection<Circle, RoundRect>{{x, 28.0f, r}, outline}, paint);
    }
}

void DrawRibbon(Raster& canvas, Rgba ribbon) {
    const Rgba band = WithAlpha(ribbon, 0.85f);
    canvas.Fill(Intersection<RoundRect, RoundRect>{{92.0f, 0.0f, 16.0f, 200.0f, 0.0f}, BlockBody}, band);
    canvas.Fill(Intersection<RoundRect, RoundRect>{{0.0f, 132.0f, 200.0f, 14.0f, 0.0f}, BlockBody}, band);
}

Raster DrawBlock(const BlockLook& look, int index) {
    Raster canvas(BlockSize, BlockSize, Fine);
    GlossLook gloss{look.base};
    if (index == BigIndex) {
        gloss.rimWidth = 9.0f;
        gloss.rim = look.festive ? Hex(0xfff4c8) : Hex(0xfff1b0);
        gloss.highlight = 0.5f;
    }
    DrawGlossyRect(canvas, BlockBody, gloss);
    if (look.festive) {
        DrawRibbon(canvas, look.ribbon);
    }
    if (look.festive) {
        DrawSnowCap(canvas, index);
    }
    return canvas;
}

// One frame of a block flying apart: a jittered 3x3 grid of pieces, each pushed away from
// the centre, spun, shrunk and faded. The pieces are cut from the block's own picture.
Raster DrawShatterFrame(const Raster& block, int number, int frame) {
    Raster canvas(BlockSize, BlockSize, Fine);
    Rng rng(static_cast<std::uint64_t>(number) * 1000u + 7u);
    std::array<std::array<Vec2, 4>, 4> grid{};
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            const bool edge = i == 0 || i == 3 || j == 0 || j == 3;
            const float jitter = edge ? 0.0f : 16.0f;
            grid[j][i] = {static_cast<float>(i) * 66.7f + rng.Range(-jitter, jitter),
                          static_cast<float>(j) * 66.7f + rng.Range(-jitter, jitter)};
        }
    }
    const float t = static_cast<float>(frame) / 4.5f;
    const float opacity = 1.0f - 0.7f * static_cast<float>(frame) / 4.0f;
    const Vec2 centre{100.0f, 96.0f};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const Polygon piece{{grid[j][i], grid[j][i + 1], grid[j + 1][i + 1], grid[j + 1][i]}};
            const Vec2 mid = (grid[j][i] + grid[j + 1][i + 1]) * 0.5f;
            Vec2 away = mid - centre;
            const float len = std::max(Length(away), 1.0f);
            away = away * (1.0f / len);
            const float push = 24.0f * t * rng.Range(0.8f, 1.2f);
            const Vec2 offset{away.x * push, away.y * push + 18.0f * t * t};
            const float angle = rng.Range(-1.2f, 1.2f) * t;
            const float scale = 1.0f - 0.5f * t;
            const Polygon moved = Transformed(piece, mid, angle, scale, offset);
            const float c = std::cos(-angle) / scale;
            const float s = std::sin(-angle) / scale;
            canvas.Fill(moved, [&](float u, float v) {
                const float dx = u - mid.x - offset.x;
                const float dy = v - mid.y - offset.y;
                Rgba p = block.Sample(mid.x + dx * c - dy * s, mid.y + dx * s + dy * c);
                p.a *= opacity;
                return p;
            });
        }
    }
    return canvas;
}

// The cracks alone on a clear sprite of the block's size: the game lays it over the weakened
// block's own picture, baked in with it, so its clear margin costs nothing in play.
Raster DrawCrackOverlay() {
    Raster canvas(BlockSize, BlockSize, Fine);
    DrawCracks(canvas);
    return canvas;
}

void DrawStar(SpriteWriter& writer) {
    Raster canvas(96, 92, Fine);
    const Polygon star = StarPolygon(48.0f, 50.0f, 44.0f, 19.0f);
    canvas.Glow(star, Hex(0xffe27a, 0.35f), 3.0f);
    canvas.Fill(Stroke<Polygon>{star, 5.0f}, Hex(0xc9790e));
    canvas.Fill(star, [](float, float v) { return Mix(Hex(0xfff08a), Hex(0xffb21e), Clamp01((v - 8.0f) / 80.0f)); });
    canvas.Fill(Intersection<Polygon, Ellipse>{star, {44.0f, 30.0f, 20.0f, 12.0f}}, Hex(0xffffff, 0.45f));
    writer.Save("star", canvas);
}

} // namespace

void DrawBlocks(SpriteWriter& writer) {
    for (int index = 0; index < 7; ++index) {
        const std::string number = std::to_string(index + 1);
        const Raster regular = DrawBlock(RegularLooks[static_cast<std::size_t>(index)], index);
        writer.Save("block_" + number, regular);
        writer.Save("xmas_" + number, DrawBlock(FestiveLooks[static_cast<std::size_t>(index)], index));
        for (int frame = 1; frame <= 4; ++frame) {
            writer.Save("shatter_" + number + "_" + std::to_string(frame), DrawShatterFrame(regular, index + 1, frame));
        }
    }
    writer.Save("block_cracks", DrawCrackOverlay());
    DrawStar(writer);
}

} // namespace blockshot::assetgen
