// However a bake is shared out (bands of rows on threads) and whichever loops it runs (four
// channels at once or one at a time), it makes the same bytes: the first frame's background,
// baked in a hurry, is the one every later frame shows.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <random>
#include <vector>

#include "platform/app/render/SpriteBaker.h"

using namespace engine;

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr Own(SDL_Surface* surface) { return SurfacePtr(surface, &SDL_FreeSurface); }

// Random pixels in `format`, alphas from clear to solid with the edge values among them.
SurfacePtr Noise(int width, int height, Uint32 format, std::mt19937& random) {
    SurfacePtr rgba = Own(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    constexpr Uint32 kAlphas[] = {0, 1, 128, 254, 255};
    std::uniform_int_distribution<Uint32> colour(0, 0xFFFFFF);
    std::uniform_int_distribution<int> pick(0, 9);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < width; ++x) {
            const int p = pick(random);
            const Uint32 alpha = p < 5 ? kAlphas[p] : colour(random) & 0xFF;
            row[x] = (alpha << 24) | colour(random);
        }
    }
    if (format == SDL_PIXELFORMAT_RGBA32) return rgba;
    return Own(SDL_ConvertSurfaceFormat(rgba.get(), format, 0));
}

// Rows compared by their pixels only: a pitch may pad them.
bool SameBytes(const SDL_Surface* a, const SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch, static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<std::size_t>(a->w) * 4u) != 0) {
            return false;
        }
    }
    return true;
}

struct BakeCase {
    int sourceWidth, sourceHeight;
    Uint32 format;  // as a sprite decodes (RGBA) or as one made in code may come (ARGB, RGB)
    int width, height;
};

std::ostream& operator<<(std::ostream& out, const BakeCase& c) {
    return out << c.sourceWidth << "x" << c.sourceHeight << " " << SDL_GetPixelFormatName(c.format) << " -> " << c.width << "x"
               << c.height;
}

class BakeMethodsTest : public ::testing::TestWithParam<BakeCase> {};

TEST_P(BakeMethodsTest, EveryWayOfBakingGivesThePlainLoopsBytes) {
    const BakeCase c = GetParam();
    std::mt19937 random(static_cast<unsigned>(c.sourceWidth * 7919 + c.width));
    const SurfacePtr source = Noise(c.sourceWidth, c.sourceHeight, c.format, random);
    ASSERT_TRUE(source);
    const BakeMethod plain{false, 1};
    // More bands than rows, a band of one row, and as many as the machine would choose.
    const BakeMethod others[] = {{true, 1}, {true, 3}, {false, 4}, {true, 7}, {true, 0}};
    for (const bool opaque : {false, true}) {
        const SurfacePtr expected = Own(SpriteBaker::Scaled(source.get(), c.width, c.height, opaque, plain));
        ASSERT_TRUE(expected);
        for (const BakeMethod& method : others) {
            const SurfacePtr baked = Own(SpriteBaker::Scaled(source.get(), c.width, c.height, opaque, method));
            ASSERT_TRUE(baked);
            EXPECT_TRUE(SameBytes(expected.get(), baked.get()))
                << "scaled, opaque " << opaque << ", vectors " << method.vectors << ", bands " << method.bands;
        }
    }
    const SurfacePtr turned = Own(SpriteBaker::Turned(source.get(), c.width, c.height, 33.0, true, plain));
    const SurfacePtr turnedFast = Own(SpriteBaker::Turned(source.get(), c.width, c.height, 33.0, true, {true, 3}));
    ASSERT_TRUE(turned && turnedFast);
    EXPECT_TRUE(SameBytes(turned.get(), turnedFast.get())) << "turned";
}

INSTANTIATE_TEST_SUITE_P(Sizes, BakeMethodsTest,
                         ::testing::Values(BakeCase{270, 480, SDL_PIXELFORMAT_RGBA32, 135, 240},   // the background's 2:1
                                           BakeCase{270, 480, SDL_PIXELFORMAT_RGBA32, 180, 320},   // and 3:2
                                           BakeCase{97, 61, SDL_PIXELFORMAT_ARGB8888, 40, 25},     // odd shrink
                                           BakeCase{13, 9, SDL_PIXELFORMAT_RGBA32, 64, 47},        // enlarged
                                           BakeCase{50, 50, SDL_PIXELFORMAT_RGB888, 50, 50},       // same size, no alpha
                                           BakeCase{31, 200, SDL_PIXELFORMAT_ARGB8888, 1, 2},      // to almost nothing
                                           BakeCase{1, 1, SDL_PIXELFORMAT_RGBA32, 5, 3}));

}  // namespace
