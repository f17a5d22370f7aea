#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "platform/audio/AudioClip.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/Sprite.h"

using namespace engine;

namespace {

// A canonical 16-bit mono PCM WAV of `samples` silent samples.
std::string Wav(int sampleRate, int samples) {
    auto u32 = [](std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [](std::string& s, std::uint16_t v) {
        s.push_back(static_cast<char>(v & 0xFF));
        s.push_back(static_cast<char>(v >> 8));
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples) * 2;
    std::string w = "RIFF";
    u32(w, 36 + dataBytes);
    w += "WAVEfmt ";
    u32(w, 16);
    u16(w, 1);
    u16(w, 1);
    u32(w, static_cast<std::uint32_t>(sampleRate));
    u32(w, static_cast<std::uint32_t>(sampleRate) * 2);
    u16(w, 2);
    u16(w, 16);
    w += "data";
    u32(w, dataBytes);
    w.append(dataBytes, '\0');
    return w;
}

TEST(ResourceStore, SpritesLoadAsRgba32ByNameAndAreCached) {
    TempFolder assets;
    std::filesystem::create_directories(assets.path() / "Sprites");
    // An RGB (no alpha) file, so the conversion has something to do.
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(rgb, nullptr);
    SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 200, 10, 30));
    ASSERT_EQ(IMG_SavePNG(rgb, (assets.path() / "Sprites/block_1.png").string().c_str()), 0);
    SDL_FreeSurface(rgb);

    ResourceStore store(assets.path());
    const Sprite* sprite = store.LoadSprite("block_1");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name(), "block_1");
    EXPECT_EQ(sprite->width(), 6);
    EXPECT_EQ(sprite->height(), 4);
    EXPECT_EQ(sprite->surface()->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    const auto* px = static_cast<const std::uint8_t*>(sprite->surface()->pixels);
    EXPECT_EQ((std::vector<int>{px[0], px[1], px[2], px[3]}), (std::vector<int>{200, 10, 30, 255}));
    EXPECT_EQ(store.LoadSprite("block_1"), sprite);

    EXPECT_EQ(store.LoadSprite("block_2"), nullptr);
    EXPECT_EQ(store.LoadSprite("../Sprites/block_1"), nullptr) << "names stay inside Sprites/";
}

// Pixels are decoded on first use, so a file whose header is fine but whose data is not
// yields a sprite of the right size that draws nothing; a file that is no PNG is none.
TEST(ResourceStore, BrokenSpriteFilesNeverCrashAndNeverDecodeTwice) {
    TempFolder assets;
    const std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x0c\0\0\0\x05", 24);
    assets.Write("Sprites/truncated.png", header + "garbage where the pixels should be");
    assets.Write("Sprites/text.png", "just some text, not an image");
    assets.Write("Sprites/short.png", header.substr(0, 10));
    ResourceStore store(assets.path());

    const Sprite* truncated = store.LoadSprite("truncated");
    ASSERT_NE(truncated, nullptr);
    EXPECT_EQ(truncated->width(), 12);
    EXPECT_EQ(truncated->height(), 5);
    EXPECT_EQ(truncated->surface(), nullptr);
    EXPECT_EQ(truncated->surface(), nullptr) << "asked again";
    EXPECT_EQ(store.LoadSprite("text"), nullptr);
    EXPECT_EQ(store.LoadSprite("short"), nullptr);
}

TEST(ResourceStore, ClipsLoadByPathWithTheirLengthAndMissingOnesAreNone) {
    TempFolder assets;
    assets.Write("Sound/hit.wav", Wav(8000, 4000));
    assets.Write("Sound/broken.wav", "RIFF but not really");
    ResourceStore store(assets.path());

    AudioClip* clip = store.LoadClip("Sound/hit");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "hit");
    EXPECT_NEAR(clip->length(), 0.5f, 1e-4f);
    EXPECT_EQ(store.LoadClip("Sound/hit"), clip);
    EXPECT_EQ(store.LoadClip("Sound/none"), nullptr);
    EXPECT_EQ(store.LoadClip("Sound/broken"), nullptr);
}

}  // namespace
