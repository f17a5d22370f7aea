// Our own blend loops and the writer that uses them give the colours SDL's software blits
// give: every set of loops this machine runs, over alphas, colour and alpha mods, widths that
// leave ends over, starts off any alignment, and draws cut by the surface's edges and clips.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/app/render/DrawList.h"
#include "platform/app/render/PixelBlend.h"
#include "platform/app/render/PixelBlendRows.h"
#include "platform/app/render/ReadableTexture.h"
#include "platform/app/render/SurfaceWriter.h"

using namespace engine;

namespace {

// Largest difference of any colour channel (the X byte is nobody's colour).
int ChannelGap(std::uint32_t a, std::uint32_t b) {
    int gap = 0;
    for (int shift = 0; shift < 24; shift += 8) gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return gap;
}

// Source pixels: runs of one alpha as long as a wide step (so the loops' all-clear and
// all-solid shortcuts are taken), then pixels of mixed alphas, edge values among them.
std::vector<std::uint32_t> Sources(std::size_t count, std::mt19937& random) {
    constexpr std::uint32_t kAlphas[] = {0, 1, 2, 127, 128, 129, 200, 254, 255};
    std::vector<std::uint32_t> pixels(count);
    std::uniform_int_distribution<std::uint32_t> colour(0, 0xFFFFFF);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kAlphas) - 1);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t run = i / 8;
        std::uint32_t alpha = 0;
        if (run % 4 == 0) alpha = 0;
        else if (run % 4 == 1) alpha = 255;
        else alpha = kAlphas[pick(random)];
        pixels[i] = (alpha << 24) | colour(random);
    }
    return pixels;
}

std::vector<std::uint32_t> Destinations(std::size_t count, std::mt19937& random) {
    std::vector<std::uint32_t> pixels(count);
    std::uniform_int_distribution<std::uint32_t> any;
    for (std::uint32_t& p : pixels) p = any(random);
    return pixels;
}

// SDL's own software blit of one row: what its renderer does for an unscaled copy.
std::vector<std::uint32_t> SdlBlend(const std::vector<std::uint32_t>& dst, const std::vector<std::uint32_t>& src, PixelTint tint) {
    std::vector<std::uint32_t> out = dst;
    std::vector<std::uint32_t> in = src;
    const int width = static_cast<int>(src.size());
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(in.data(), width, 1, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), width, 1, 32, width * 4, SDL_PIXELFORMAT_RGB888);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(from, tint.r, tint.g, tint.b);
    SDL_SetSurfaceAlphaMod(from, tint.a);
    EXPECT_EQ(SDL_BlitSurface(from, nullptr, to, nullptr), 0) << SDL_GetError();
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return out;
}

struct RowCase {
    const char* name;
    PixelTint tint;
};

void PrintTo(const RowCase& c, std::ostream* out) { *out << c.name; }

class BlendRowsTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(BlendRowsTest, EveryLoopGivesSdlsColoursWithinOne) {
    const PixelTint tint = GetParam().tint;
    std::mt19937 random(20261226);
    ASSERT_GE(RunnableBlendRows().size(), 1u);
    for (const BlendRows* rows : RunnableBlendRows()) {
        for (int width : {1, 3, 7, 8, 9, 16, 31, 64, 77}) {
            for (int start : {0, 1, 3}) {  // where in an aligned block the row starts
                const std::vector<std::uint32_t> src = Sources(static_cast<std::size_t>(width + start), random);
                const std::vector<std::uint32_t> dst = Destinations(static_cast<std::size_t>(width + start), random);
                const std::vector<std::uint32_t> rowSrc(src.begin() + start, src.end());
                const std::vector<std::uint32_t> rowDst(dst.begin() + start, dst.end());
                const std::vector<std::uint32_t> expected = SdlBlend(rowDst, rowSrc, tint);
                std::vector<std::uint32_t> ours = dst;
                if (tint.Plain()) {
                    rows->over(ours.data() + start, 0, src.data() + start, 0, width, 1);
                } else {
                    rows->tinted(ours.data() + start, 0, src.data() + start, 0, width, 1, tint);
                }
                for (int i = 0; i < start; ++i) ASSERT_EQ(ours[static_cast<std::size_t>(i)], dst[static_cast<std::size_t>(i)]) << "wrote before the row";
                for (int i = 0; i < width; ++i) {
                    const std::size_t at = static_cast<std::size_t>(start + i);
                    ASSERT_LE(ChannelGap(ours[at], expected[static_cast<std::size_t>(i)]), 1)
                        << rows->name << " width " << width << " start " << start << " pixel " << i << std::hex << ": source "
                        << src[at] << " over " << dst[at] << " gave " << ours[at] << ", SDL " << expected[static_cast<std::size_t>(i)];
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tints, BlendRowsTest,
                         ::testing::Values(RowCase{"plain", {}}, RowCase{"half_alpha", {255, 255, 255, 128}},
                                           RowCase{"alpha_1", {255, 255, 255, 1}}, RowCase{"alpha_0", {255, 255, 255, 0}},
                                           RowCase{"colour", {255, 128, 0, 255}}, RowCase{"colour_and_alpha", {10, 200, 255, 77}},
                                           RowCase{"black_254", {0, 0, 0, 254}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A blended fill gives, in every set, what the portable loop gives (which the writer's test
// holds to SDL's own), over widths that leave ends over, and touches only its row.
TEST(FillRowsTest, EveryLoopBlendsAFillAsThePortableOneDoes) {
    std::mt19937 random(20261228);
    for (const PixelTint colour : {PixelTint{0, 0, 0, 110}, PixelTint{200, 30, 40, 220}, PixelTint{255, 255, 255, 1}, PixelTint{9, 99, 199, 254}}) {
        for (const BlendRows* rows : RunnableBlendRows()) {
            for (int width : {1, 3, 7, 8, 9, 16, 31, 77}) {
                std::vector<std::uint32_t> ours = Destinations(static_cast<std::size_t>(width + 2), random);
                const std::vector<std::uint32_t> before = ours;
                rows->fill(ours.data() + 1, 0, width, 1, colour);
                for (std::size_t i = 0; i < ours.size(); ++i) {
                    const bool inRow = i >= 1 && i <= static_cast<std::size_t>(width);
                    ASSERT_EQ(ours[i] & 0xFFFFFFu, (inRow ? blend::FillOver(before[i], colour) : before[i]) & 0xFFFFFFu)
                        << rows->name << " width " << width << " pixel " << i;
                }
            }
        }
    }
}

// A light mixes its colour into each pixel's by its amount, rounded to the nearest, alpha
// kept; every set gives the same, across the widths and starts the blends are tried at, and
// writes only its row.
TEST(LitRowsTest, EveryLoopMixesTheLightInRoundedAndKeepsAlpha) {
    std::mt19937 random(20261227);
    for (const PixelTint light : {PixelTint{255, 255, 255, 172}, PixelTint{255, 200, 56, 242}, PixelTint{0, 0, 0, 1},
                                  PixelTint{255, 255, 255, 255}, PixelTint{10, 120, 250, 0}}) {
        for (const BlendRows* rows : RunnableBlendRows()) {
            for (int width : {1, 3, 7, 8, 9, 16, 31, 77}) {
                for (int start : {0, 1, 3}) {
                    const std::vector<std::uint32_t> src = Sources(static_cast<std::size_t>(width + start + 1), random);
                    std::vector<std::uint32_t> ours = Destinations(src.size(), random);
                    const std::vector<std::uint32_t> before = ours;
                    rows->lit(ours.data() + start, 0, src.data() + start, 0, width, 1, light);
                    // Over something, it is the portable blend of the lit pixels.
                    std::vector<std::uint32_t> litOver = before;
                    rows->litOver(litOver.data() + start, 0, src.data() + start, 0, width, 1, light);
                    for (std::size_t i = 0; i < litOver.size(); ++i) {
                        const int x = static_cast<int>(i) - start;
                        const bool inRow = x >= 0 && x < width;
                        ASSERT_EQ(litOver[i], inRow ? blend::Over(before[i], blend::Lit(src[i], light)) : before[i])
                            << rows->name << " lit over, width " << width << " start " << start << " pixel " << x;
                    }
                    for (std::size_t i = 0; i < ours.size(); ++i) {
                        const int x = static_cast<int>(i) - start;
                        if (x < 0 || x >= width) {
                            ASSERT_EQ(ours[i], before[i]) << rows->name << " wrote outside its row";
                            continue;
                        }
                        std::uint32_t expected = src[i] & 0xFF000000u;
                        const std::uint32_t colours[3] = {light.b, light.g, light.r};
                        for (int channel = 0; channel < 3; ++channel) {
                            const double mixed = (((src[i] >> (8 * channel)) & 0xFF) * (255.0 - light.a) + colours[channel] * light.a) / 255.0;
                            expected |= static_cast<std::uint32_t>(mixed + 0.5) << (8 * channel);
                        }
                        ASSERT_EQ(ours[i], expected) << rows->name << " width " << width << " start " << start << " pixel " << x << std::hex
                                                     << ": source " << src[i];
                    }
                }
            }
        }
    }
}

// Two software renderers over surfaces of the same start: SDL draws into one, the writer
// into the other, from textures made the same way.
class SurfaceWriterTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 61;
    static constexpr int kHeight = 23;

    void SetUp() override {
        std::mt19937 random(7);
        const std::vector<std::uint32_t> start = Destinations(kWidth * kHeight, random);
        for (SDL_Surface*& surface : m_surfaces) {
            surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
            ASSERT_NE(surface, nullptr);
            for (int y = 0; y < kHeight; ++y) std::memcpy(Row(surface, y), start.data() + y * kWidth, kWidth * 4);
        }
        for (int i = 0; i < 2; ++i) {
            m_renderers[i] = SDL_CreateSoftwareRenderer(m_surfaces[i]);
            ASSERT_NE(m_renderers[i], nullptr);
        }
    }
    void TearDown() override {
        for (SDL_Texture* t : m_textures) SDL_DestroyTexture(t);
        for (SDL_Renderer* r : m_renderers) SDL_DestroyRenderer(r);
        for (SDL_Surface* s : m_surfaces) SDL_FreeSurface(s);
    }

    static std::uint32_t* Row(SDL_Surface* s, int y) {
        return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    }

    // One picture as a texture on each renderer.
    std::array<SDL_Texture*, 2> Picture(int width, int height, Uint32 format) {
        std::mt19937 random(static_cast<unsigned>(width * 131 + height));
        std::vector<std::uint32_t> pixels = Sources(static_cast<std::size_t>(width * height), random);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, format);
        std::array<SDL_Texture*, 2> made{};
        for (int i = 0; i < 2; ++i) {
            made[i] = CreateReadableTexture(m_renderers[i], surface);
            m_textures.push_back(made[i]);
        }
        SDL_FreeSurface(surface);
        return made;
    }

    // SDL draws `draw` into the first surface within `clip`, the writer into the second.
    void DrawBoth(Draw draw, SDL_Texture* sdlTexture, SDL_Texture* ourTexture, const SDL_Rect& clip) {
        draw.texture = sdlTexture;
        if (draw.kind == Draw::Kind::Copy) {
            SDL_SetTextureBlendMode(sdlTexture, draw.blend);
            SDL_SetTextureColorMod(sdlTexture, draw.color.r, draw.color.g, draw.color.b);
            SDL_SetTextureAlphaMod(sdlTexture, draw.color.a);
        }
        SDL_RenderSetClipRect(m_renderers[0], &clip);
        if (draw.kind == Draw::Kind::Copy) {
            SDL_RenderCopy(m_renderers[0], sdlTexture, nullptr, &draw.rect);
        } else {
            SDL_SetRenderDrawBlendMode(m_renderers[0], draw.blend);
            SDL_SetRenderDrawColor(m_renderers[0], draw.color.r, draw.color.g, draw.color.b, draw.color.a);
            SDL_RenderFillRect(m_renderers[0], &draw.rect);
        }
        SDL_RenderFlush(m_renderers[0]);
        draw.texture = ourTexture;
        SurfaceWriter writer(m_surfaces[1]);
        EXPECT_TRUE(writer.Write(draw, clip)) << "the writer left a draw it takes to SDL";
    }

    void ExpectSameWithinOne(const char* what) {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const std::uint32_t sdl = Row(m_surfaces[0], y)[x];
                const std::uint32_t ours = Row(m_surfaces[1], y)[x];
                ASSERT_LE(ChannelGap(sdl, ours), 1) << what << " at " << x << "," << y << std::hex << ": SDL " << sdl << ", ours " << ours;
            }
        }
    }

    std::array<SDL_Surface*, 2> m_surfaces{};
    std::array<SDL_Renderer*, 2> m_renderers{};
    std::vector<SDL_Texture*> m_textures;
};

TEST_F(SurfaceWriterTest, CopiesAndFillsCutByEdgesAndClipsLandAsSdlsDo) {
    const std::array<SDL_Texture*, 2> translucent = Picture(19, 9, SDL_PIXELFORMAT_ARGB8888);
    const std::array<SDL_Texture*, 2> opaque = Picture(13, 5, SDL_PIXELFORMAT_RGB888);
    const SDL_Rect whole{0, 0, kWidth, kHeight};
    struct Case {
        const char* name;
        bool translucent;
        Draw::Kind kind;
        SDL_Rect rect;
        SDL_Color color;
        SDL_Rect clip;
    };
    const Case cases[] = {
        {"inside", true, Draw::Kind::Copy, {5, 3, 19, 9}, {255, 255, 255, 255}, whole},
        {"past the left and top", true, Draw::Kind::Copy, {-7, -4, 19, 9}, {255, 255, 255, 255}, whole},
        {"past the right and bottom", true, Draw::Kind::Copy, {50, 18, 19, 9}, {255, 255, 255, 255}, whole},
        {"wholly outside", true, Draw::Kind::Copy, {70, 3, 19, 9}, {255, 255, 255, 255}, whole},
        {"cut by a clip", true, Draw::Kind::Copy, {20, 6, 19, 9}, {255, 255, 255, 255}, {25, 8, 7, 3}},
        {"faded and tinted, clipped", true, Draw::Kind::Copy, {30, 10, 19, 9}, {90, 255, 20, 140}, {33, 0, 20, 15}},
        {"opaque copy", false, Draw::Kind::Copy, {40, 1, 13, 5}, {255, 255, 255, 255}, whole},
        {"opaque copy clipped at the edge", false, Draw::Kind::Copy, {52, 20, 13, 5}, {255, 255, 255, 255}, {0, 0, 58, 22}},
        {"fill clipped", true, Draw::Kind::Fill, {2, 12, 30, 30}, {12, 34, 56, 255}, {0, 14, kWidth, 5}},
        {"dim", true, Draw::Kind::Fill, {-3, -2, 70, 30}, {0, 0, 0, 110}, whole},
        {"blended fill clipped", true, Draw::Kind::Fill, {7, 4, 37, 13}, {200, 30, 40, 220}, {9, 0, 30, 15}},
        {"faintest fill", true, Draw::Kind::Fill, {1, 1, 9, 9}, {255, 255, 255, 1}, whole},
    };
    for (const Case& c : cases) {
        Draw draw;
        draw.kind = c.kind;
        draw.blend = c.translucent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        if (c.kind == Draw::Kind::Fill) draw.blend = c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        draw.rect = c.rect;
        draw.color = c.color;
        const std::array<SDL_Texture*, 2>& picture = c.translucent ? translucent : opaque;
        DrawBoth(draw, picture[0], picture[1], c.clip);
        ExpectSameWithinOne(c.name);
    }
}

TEST_F(SurfaceWriterTest, LeavesToSdlWhatItDoesNotDraw) {
    const std::array<SDL_Texture*, 2> picture = Picture(19, 9, SDL_PIXELFORMAT_ARGB8888);
    const SDL_Rect whole{0, 0, kWidth, kHeight};
    SurfaceWriter writer(m_surfaces[1]);
    Draw stretched;
    stretched.kind = Draw::Kind::Copy;
    stretched.blend = SDL_BLENDMODE_BLEND;
    stretched.texture = picture[1];
    stretched.rect = {0, 0, 30, 9};
    stretched.exact = false;
    EXPECT_FALSE(writer.Write(stretched, whole));
    Draw addedFill;
    addedFill.kind = Draw::Kind::Fill;
    addedFill.blend = SDL_BLENDMODE_ADD;
    addedFill.rect = whole;
    addedFill.color = {1, 2, 3, 100};
    EXPECT_FALSE(writer.Write(addedFill, whole));
    // A texture made by SDL as it makes them cannot be read in place.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 19, 9, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* sdlsOwn = SDL_CreateTextureFromSurface(m_renderers[1], pixels);
    SDL_FreeSurface(pixels);
    m_textures.push_back(sdlsOwn);
    Draw copy = stretched;
    copy.texture = sdlsOwn;
    copy.rect = {0, 0, 19, 9};
    copy.exact = true;
    EXPECT_FALSE(writer.Write(copy, whole));
    ExpectSameWithinOne("nothing written");
}

}  // namespace
