// Checks the art and sound that assetgen draws into the build's assets folder: every sprite
// the game names is there, loads, has about the intended size and is not blank, and every
// clip is a well-formed 16-bit mono 44.1 kHz WAV of the intended length without clicks.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string Assets = BLOCKSHOT_TEST_ASSETS;

struct SpriteCase {
    std::string name;
    int width;
    int height;
};

std::vector<SpriteCase> ExpectedSprites() {
    std::vector<SpriteCase> cases;
    for (int n = 1; n <= 7; ++n) {
        const std::string number = std::to_string(n);
        cases.push_back({"block_" + number, 200, 200});
        cases.push_back({"xmas_" + number, 200, 200});
        for (int f = 1; f <= 4; ++f) {
            cases.push_back({"shatter_" + number + "_" + std::to_string(f), 200, 200});
        }
    }
    for (const char* ship : {"101", "102", "103", "104", "105", "106", "401"}) {
        cases.push_back({ship, 200, 240});
    }
    for (const char* shot : {"201", "202", "203", "204", "205", "206", "402"}) {
        cases.push_back({shot, 60, 100});
    }
    for (const char* pickup : {"attack", "speed", "more"}) {
        cases.push_back({pickup, 128, 128});
    }
    for (const char* toggle : {"toggle_sound_on", "toggle_vibrate_on", "toggle_sound_off", "toggle_vibrate_off"}) {
        cases.push_back({toggle, 120, 120});
    }
    for (int f = 1; f <= 4; ++f) {
        cases.push_back({"hit_" + std::to_string(f), 96, 96});
    }
    for (int f = 1; f <= 6; ++f) {
        cases.push_back({"boom_" + std::to_string(f), 256, 256});
        cases.push_back({"playerdeath_" + std::to_string(f), 320, 320});
    }
    for (int f = 1; f <= 5; ++f) {
        cases.push_back({"excellent_" + std::to_string(f), 700, 200});
    }
    const std::vector<SpriteCase> rest{{"star", 96, 92},      {"logo", 800, 300},      {"logo_christmas", 800, 300},
                                       {"background", 1080, 1920}, {"panel", 600, 800}, {"button", 400, 120},
                                       {"button_green", 400, 120}, {"button_orange", 400, 120}, {"close", 100, 100},
                                       {"lock", 96, 96},      {"check", 80, 80},       {"ad", 80, 80},
                                       {"cell", 220, 280},    {"row", 800, 140},       {"white", 8, 8},
                                       {"glow", 128, 128}};
    cases.insert(cases.end(), rest.begin(), rest.end());
    return cases;
}

std::string SpritePath(const std::string& name) { return Assets + "/Sprites/" + name + ".png"; }

// Largest alpha in the image, 0..255.
int PeakAlpha(SDL_Surface* loaded) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        return -1;
    }
    int peak = 0;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            peak = std::max(peak, static_cast<int>(row[x * 4 + 3]));
        }
    }
    SDL_FreeSurface(rgba);
    return peak;
}

TEST(AssetgenSprites, EveryNamedSpriteLoadsWithItsSizeAndIsVisible) {
    for (const SpriteCase& c : ExpectedSprites()) {
        SCOPED_TRACE(c.name);
        SDL_Surface* image = IMG_Load(SpritePath(c.name).c_str());
        ASSERT_NE(image, nullptr) << IMG_GetError();
        // Within a fifth of the intended size: the layouts scale sprites to their rects,
        // but a badly wrong canvas would distort them.
        EXPECT_NEAR(image->w, c.width, c.width / 5);
        EXPECT_NEAR(image->h, c.height, c.height / 5);
        // A blank frame is the likely fault of a fading effect; even the last frames must show.
        EXPECT_GE(PeakAlpha(image), 64);
        SDL_FreeSurface(image);
    }
}

TEST(AssetgenSprites, BlockSetsHoldSevenSpritesNumberedOneToSeven) {
    // The number after the first "_" picks the block's death animation, so 0 never occurs
    // and each set has exactly seven.
    for (const std::string prefix : {"block", "xmas"}) {
        SCOPED_TRACE(prefix);
        for (int n = 1; n <= 7; ++n) {
            const std::string name = prefix + "_" + std::to_string(n);
            const std::size_t underscore = name.find('_');
            ASSERT_NE(underscore, std::string::npos);
            EXPECT_EQ(std::atoi(name.c_str() + underscore + 1), n);
            std::ifstream file(SpritePath(name), std::ios::binary);
            EXPECT_TRUE(file.good()) << name;
        }
        for (int n : {0, 8}) {
            std::ifstream file(SpritePath(prefix + "_" + std::to_string(n)), std::ios::binary);
            EXPECT_FALSE(file.good()) << prefix << "_" << n;
        }
    }
}

// Loads a sprite as RGBA, freeing the loaded original.
SDL_Surface* LoadRgba(const std::string& name) {
    SDL_Surface* loaded = IMG_Load(SpritePath(name).c_str());
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

TEST(AssetgenSprites, BackgroundIsOpaqueAndBlockCornersAreTransparent) {
    SDL_Surface* background = LoadRgba("background");
    ASSERT_NE(background, nullptr);
    const auto* pixels = static_cast<const std::uint8_t*>(background->pixels);
    EXPECT_EQ(pixels[3], 255);
    SDL_FreeSurface(background);

    SDL_Surface* block = LoadRgba("block_1");
    ASSERT_NE(block, nullptr);
    const auto* blockPixels = static_cast<const std::uint8_t*>(block->pixels);
    EXPECT_EQ(blockPixels[3], 0) << "rounded corner should be clear";
    const std::size_t centre = static_cast<std::size_t>(block->h / 2) * block->pitch + static_cast<std::size_t>(block->w / 2) * 4;
    EXPECT_EQ(blockPixels[centre + 3], 255);
    SDL_FreeSurface(block);
}

struct SoundCase {
    std::string name;
    double seconds;
    bool loops;
};

struct Wav {
    std::vector<std::int16_t> samples;
};

std::uint32_t Le(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

// Parses a canonical PCM WAV, failing the test on any header field that is off.
void ReadWav(const std::string& path, Wav& wav) {
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file.good()) << path;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 44u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(Le(bytes, 4, 4), bytes.size() - 8);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Le(bytes, 16, 4), 16u);
    EXPECT_EQ(Le(bytes, 20, 2), 1u) << "PCM";
    EXPECT_EQ(Le(bytes, 22, 2), 1u) << "mono";
    EXPECT_EQ(Le(bytes, 24, 4), 44100u);
    EXPECT_EQ(Le(bytes, 28, 4), 88200u);
    EXPECT_EQ(Le(bytes, 32, 2), 2u);
    EXPECT_EQ(Le(bytes, 34, 2), 16u);
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    const std::uint32_t dataBytes = Le(bytes, 40, 4);
    ASSERT_EQ(dataBytes, bytes.size() - 44);
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
        wav.samples.push_back(static_cast<std::int16_t>(Le(bytes, i, 2)));
    }
}

TEST(AssetgenSounds, EveryClipIsMonoPcmOfItsLengthWithoutClicks) {
    const std::vector<SoundCase> cases{{"main", 1.0, false},  {"game", 1.0, false},      {"button", 0.08, false},
                                       {"hit", 0.06, false},  {"item", 0.3, false},      {"death", 0.35, false},
                                       {"excellent", 0.8, false}, {"music", 16.0, true}};
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        Wav wav;
        ReadWav(Assets + "/Sound/" + c.name + ".wav", wav);
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_FALSE(wav.samples.empty());
        const double seconds = static_cast<double>(wav.samples.size()) / 44100.0;
        EXPECT_NEAR(seconds, c.seconds, c.seconds * 0.1);

        int peak = 0;
        int largestStep = 0;
        for (std::size_t i = 0; i < wav.samples.size(); ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(wav.samples[i])));
            if (i > 0) {
                largestStep = std::max(largestStep, std::abs(wav.samples[i] - wav.samples[i - 1]));
            }
        }
        EXPECT_GT(peak, 1000) << "audible";
        EXPECT_LT(peak, 32000) << "gentle, not clipped";
        if (c.loops) {
            // Wrapping from the last sample to the first must be no bigger a step than the
            // clip takes anywhere else, or the loop point clicks.
            EXPECT_LE(std::abs(wav.samples.back() - wav.samples.front()), largestStep);
        } else {
            EXPECT_LT(std::abs(static_cast<int>(wav.samples.back())), 300) << "ends in silence";
            EXPECT_LT(std::abs(static_cast<int>(wav.samples.front())), 300) << "starts from silence";
        }
    }
}

} // namespace
