/*
 * Writes small asset files into a temporary folder, some valid and some forged byte by byte, and
 * loads them through a ResourceStore rooted there. The helpers build WAV bytes and PNG chunks with
 * matching lengths and checksums, so a test can spoil one detail and know which check must answer.
 * Outcomes are of three kinds: an object that is cached, null for a name with no file, and a
 * ResourceError whose message starts with the file's path. Refusal turns a thrown error into text
 * that the broken-file tests can compare.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/TempFolder.h"
#include "platform/audio/AudioClip.h"
#include "platform/resources/ResourceError.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/Sprite.h"

using namespace engine;

namespace {

// A canonical 16-bit mono PCM WAV of `samples` silent samples.
std::string Wav(int sampleRate, int samples) {
    // Low byte first, as RIFF requires, whatever the host's byte order: 8000 (0x1F40) becomes 40
    // 1F 00 00.
    auto u32 = [](std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [](std::string& s, std::uint16_t v) {
        s.push_back(static_cast<char>(v & 0xFF));
        s.push_back(static_cast<char>(v >> 8));
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples) * 2;
    std::string w = "RIFF";
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the fmt chunk and 8
    // of the data header make 36, then the samples.
    u32(w, 36 + dataBytes);
    w += "WAVEfmt ";
    u32(w, 16);
    u16(w, 1);
    u16(w, 1);
    u32(w, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: a mono 16-bit frame takes 2 bytes, so 8000 Hz gives 16000. The block size
    // of 2 written next must agree with it.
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
    // IMG_SavePNG opens a file but creates no folders, so Sprites/ has to exist before the save.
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
    // RGBA32 names a byte order in memory, not a packed integer layout, so px[0] is red on any
    // host. The file has no alpha, hence the expected 255.
    const auto* px = static_cast<const std::uint8_t*>(sprite->surface()->pixels);
    EXPECT_EQ((std::vector<int>{px[0], px[1], px[2], px[3]}), (std::vector<int>{200, 10, 30, 255}));
    // The same pointer, not merely an equal sprite, shows that the second call was answered from
    // the cache.
    EXPECT_EQ(store.LoadSprite("block_1"), sprite);

    EXPECT_EQ(store.LoadSprite("block_2"), nullptr);
    // This path would lead back to the existing block_1.png, so null here means the name itself
    // was turned down, not that no file was found.
    EXPECT_EQ(store.LoadSprite("../Sprites/block_1"), nullptr) << "names stay inside Sprites/";
}

// The checksum PNG chunks carry, to forge files the checks must judge.
std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        // The cast keeps a char of 0x80 or above from being sign-extended, which would flip the
        // upper 24 bits of the running value.
        crc ^= static_cast<std::uint8_t>(c);
        for (int k = 0; k < 8; ++k) crc = (crc & 1u) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

std::string Be32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The length counts the data alone, while the CRC covers type and data but not the length. An
// empty chunk such as IEND therefore still takes 12 bytes.
std::string Chunk(const std::string& type, const std::string& data) {
    return Be32(static_cast<std::uint32_t>(data.size())) + type + data + Be32(Crc32(type + data));
}

// Pixels are decoded on first use: a file whose every chunk is whole but whose pixel data
// does not inflate yields a sprite of the right size that draws nothing, decoded once.
TEST(ResourceStore, PixelsThatDoNotDecodeDrawNothingAndAreTriedOnce) {
    TempFolder assets;
    // The explicit count of 5 keeps the three NUL bytes; built from the bare literal, the string
    // would end after two bytes and IHDR would fall short of its 13.
    const std::string ihdr = Be32(12) + Be32(5) + std::string("\x08\x06\0\0\0", 5);
    assets.Write("Sprites/undecodable.png", std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr) +
                                                Chunk("IDAT", "garbage where the pixels should be") + Chunk("IEND", ""));
    ResourceStore store(assets.path());
    const Sprite* sprite = store.LoadSprite("undecodable");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width(), 12);
    EXPECT_EQ(sprite->height(), 5);
    // Capturing starts after the last ASSERT, since a failed ASSERT returns from the test and
    // would leave stderr captured for the tests that follow.
    testing::internal::CaptureStderr();  // the decoder's own complaint
    EXPECT_EQ(sprite->surface(), nullptr);
    EXPECT_EQ(sprite->surface(), nullptr) << "asked again";
    testing::internal::GetCapturedStderr();
}

TEST(ResourceStore, ClipsLoadByPathWithTheirLengthAndMissingOnesAreNone) {
    TempFolder assets;
    assets.Write("Sound/hit.wav", Wav(8000, 4000));
    assets.Write("Sound/broken.wav", "RIFF but not really");
    ResourceStore store(assets.path());

    AudioClip* clip = store.LoadClip("Sound/hit");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "hit");
    // 4000 samples at 8000 per second last 0.5 s.
    EXPECT_NEAR(clip->length(), 0.5f, 1e-4f);
    EXPECT_EQ(store.LoadClip("Sound/hit"), clip);
    EXPECT_EQ(store.LoadClip("Sound/none"), nullptr);
}

// The message of the ResourceError `fn` throws, and what reached stderr meanwhile.
template <class Fn>
std::pair<std::string, std::string> Refusal(Fn&& fn) {
    // Stays in place if fn returns normally; it matches none of the expected prefixes, so a load
    // that wrongly succeeds fails the comparison.
    std::string message = "(no error)";
    testing::internal::CaptureStderr();
    try {
        fn();
    } catch (const ResourceError& e) {
        message = e.what();
    }
    return {message, testing::internal::GetCapturedStderr()};
}

TEST(ResourceStore, ABrokenClipIsRefusedNamingTheFile) {
    TempFolder assets;
    // The header takes 44 bytes, so 1956 bytes of samples remain while the data chunk still claims
    // 8000.
    const std::string cut = Wav(8000, 4000).substr(0, 2000);
    assets.Write("Sound/broken.wav", "RIFF but not really");
    assets.Write("Sound/empty.wav", "");
    assets.Write("Sound/cut.wav", cut);
    ResourceStore store(assets.path());
    for (const auto& [clip, message] : {std::pair{"Sound/broken", "Sound/broken.wav: not a RIFF/WAVE file"},
                                        std::pair{"Sound/empty", "Sound/empty.wav: empty file"},
                                        std::pair{"Sound/cut", "Sound/cut.wav: cut off: the \"data\" chunk claims 8000 bytes"}}) {
        // Clang before 16 cannot capture a structured binding in a lambda.
        const char* path = clip;
        const auto [error, stderrText] = Refusal([&] { store.LoadClip(path); });
        // rfind from position 0 can match only at the start, which makes this a prefix test: the
        // message may go on with further detail.
        EXPECT_EQ(error.rfind(message, 0), 0u) << error;
        EXPECT_EQ(Refusal([&] { store.LoadClip(path); }).first, error) << "a broken file is never cached as none";
    }
}

TEST(ResourceStore, ABrokenSpriteIsRefusedNamingTheFileAndTheDecoderStaysQuiet) {
    TempFolder assets;
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(rgb, nullptr);
    SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 200, 10, 30));
    // Saved outside Sprites/, because this file is only raw material for the variants below and is
    // not loaded by name.
    const auto good = assets.path() / "good.png";
    ASSERT_EQ(IMG_SavePNG(rgb, good.string().c_str()), 0);
    SDL_FreeSurface(rgb);
    std::ifstream in(good, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(png.size(), 57u);

    std::string damaged = png;
    const std::size_t idat = damaged.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    // The data starts 4 bytes after the found type, so this alters the third data byte. Length and
    // stored CRC stay as they were, leaving a complete chunk whose checksum no longer fits.
    damaged[idat + 6] = static_cast<char>(damaged[idat + 6] ^ 0x55);
    // IHDR sits at byte 8: length, "IHDR", 13 bytes of data, CRC.
    std::string huge = png;
    // Type, width, height and the last five header bytes (24 to 28) make the 17 bytes replaced at
    // 12. The CRC at 29 is recomputed, so the refusal must come from the size and not from the
    // checksum.
    const std::string ihdr = "IHDR" + Be32(100000) + Be32(100000) + png.substr(24, 5);
    huge.replace(12, 17, ihdr);
    huge.replace(29, 4, Be32(Crc32(ihdr)));

    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    // The cut points follow the PNG layout. Ten bytes hold the 8-byte signature and half a length
    // field; 24 end after the height, so garbage fills the rest of IHDR and its CRC; dropping the
    // last 12 removes exactly the IEND chunk.
    for (const Case& c : {Case{"empty", "", "Sprites/empty.png: empty file"},
                          Case{"text", "not an image", "Sprites/text.png: not a PNG file"},
                          Case{"cut", png.substr(0, 60), "Sprites/cut.png: cut off inside a chunk"},
                          Case{"signature_only", png.substr(0, 10), "Sprites/signature_only.png: cut off inside a chunk"},
                          Case{"header_then_garbage", png.substr(0, 24) + "garbage where the pixels should be",
                               "Sprites/header_then_garbage.png: damaged (the IHDR chunk fails its CRC)"},
                          Case{"no_end", png.substr(0, png.size() - 12), "Sprites/no_end.png: cut off (no IEND chunk)"},
                          Case{"damaged", damaged, "Sprites/damaged.png: damaged (the IDAT chunk fails its CRC)"},
                          Case{"huge", huge, "Sprites/huge.png: too large (100000 x 100000 pixels"}}) {
        assets.Write(std::string("Sprites/") + c.name + ".png", c.bytes);
        // A new store for each case, so nothing remembered from an earlier file can influence the
        // result.
        ResourceStore store(assets.path());
        const auto [error, stderrText] = Refusal([&] { store.LoadSprite(c.name); });
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.name << ": " << error;
        EXPECT_EQ(stderrText, "") << c.name;
    }
    // The control: the unaltered bytes load, so the refusals above come from the alterations.
    assets.Write("Sprites/whole.png", png);
    ResourceStore store(assets.path());
    EXPECT_NE(store.LoadSprite("whole"), nullptr);
}

}  // namespace
