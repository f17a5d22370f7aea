/*
 * Checks how audio clips load from Ogg Vorbis files. Most cases use tiny streams built by hand in
 * memory, written to a folder of this process and opened through AudioClip::FromFile, which needs
 * no mixer to report a length or a problem. The last test encodes a WAV with an external tool and
 * opens an AudioSystem first, so the clip also gets a decoded chunk.
 */
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestWav.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"

using namespace engine;

namespace {

std::filesystem::path Folder() {
    // The process id keeps test processes that run at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("blockshot_ogg_tests-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

std::filesystem::path WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const auto file = Folder() / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete when the path is returned.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
}

// The two pages that say what a Vorbis stream holds: the first with the identification
// header, the last with the sample count. The codec's own packets between them are left out.
struct TestOgg {
    int sampleRate = 22050;
    int channels = 1;
    std::uint64_t samples = 11025;
    // Bytes() copies exactly seven bytes from here, so a replacement must be at least that long.
    const char* codec = "\x01vorbis";
    bool lastPage = true;

    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> out;
        // Appends the lowest byte first, as Ogg and Vorbis store numbers: le(7, 4) gives 7, 0, 0,
        // 0.
        auto le = [&](std::uint64_t v, int bytes) {
            for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        };
        auto page = [&](std::uint8_t flags, std::uint64_t granule, const std::vector<std::uint8_t>& packet) {
            for (char c : std::string("OggS")) out.push_back(static_cast<std::uint8_t>(c));
            out.push_back(0);
            out.push_back(flags);
            le(granule, 8);
            le(7, 4);  // serial
            le(0, 4);  // sequence
            le(0, 4);  // CRC, not checked
            // The segment count is followed by one length byte per segment. A single segment ends
            // its packet only below 255 bytes, so packets here must stay shorter than that.
            out.push_back(packet.empty() ? 0 : 1);
            if (!packet.empty()) out.push_back(static_cast<std::uint8_t>(packet.size()));
            out.insert(out.end(), packet.begin(), packet.end());
        };
        std::vector<std::uint8_t> id(codec, codec + 7);
        for (int i = 0; i < 4; ++i) id.push_back(0);  // version
        id.push_back(static_cast<std::uint8_t>(channels));
        for (int i = 0; i < 4; ++i) id.push_back(static_cast<std::uint8_t>(sampleRate >> (8 * i)));
        // The fields so far take 7 + 4 + 1 + 4 = 16 bytes; zeros fill the rest of the 30-byte
        // identification header.
        id.resize(30, 0);
        // Flag 0x02 marks the first page of a stream and 0x04 the last.
        page(0x02, 0, id);
        page(0x00, samples / 2, {1, 2, 3});
        if (lastPage) page(0x04, samples, {4, 5});
        return out;
    }
};

TEST(OggClip, LengthComesFromTheHeadersWithoutAMixer) {
    struct Case {
        const char* label;
        TestOgg ogg;
        float seconds;
    };
    // The length is samples divided by rate: 11025 / 22050 = 0.5 s and 88200 / 44100 = 2 s. The
    // stereo case would give 4 s if channels were multiplied in.
    for (const Case& c : {Case{"mono", TestOgg{}, 0.5f}, Case{"stereo", TestOgg{.sampleRate = 44100, .channels = 2, .samples = 88200}, 2.0f}}) {
        const auto clip = AudioClip::FromFile(WriteBytes(std::string(c.label) + ".ogg", c.ogg.Bytes()), "music");
        ASSERT_NE(clip, nullptr) << c.label;
        EXPECT_NEAR(clip->length(), c.seconds, 1e-6f) << c.label;
        EXPECT_EQ(clip->chunk(), nullptr);
    }
}

TEST(OggClip, UnusableStreamsGiveNoClipAndSayWhy) {
    auto firstPageOnly = TestOgg{}.Bytes();
    // The first page takes 27 header bytes, 1 length byte and 30 packet bytes, 58 in all, so 40
    // bytes end inside its packet.
    firstPageOnly.resize(40);
    struct Case {
        std::filesystem::path file;
        const char* problem;
    };
    for (const Case& c : {Case{WriteBytes("opus.ogg", TestOgg{.codec = "OpusHea"}.Bytes()), "not Ogg Vorbis"},
                          Case{WriteBytes("cut_first.ogg", firstPageOnly), "cut off inside the first page"},
                          Case{WriteBytes("no_end.ogg", TestOgg{.lastPage = false}.Bytes()), "cut off: the stream has no last page"},
                          Case{WriteBytes("silent.ogg", TestOgg{.sampleRate = 0}.Bytes()), "an unusable Vorbis identification header"}}) {
        std::string problem;
        EXPECT_EQ(AudioClip::FromFile(c.file, "x", &problem), nullptr) << c.file;
        // rfind with position 0 matches only at the start, so the message may go on after the
        // expected words.
        EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.file << ": " << problem;
    }
}

// A real stream, as the web build ships its sounds: the mixer decodes it, and its length is
// the WAV's it was made from.
TEST(OggClip, AnEncodedSoundPlaysWithTheLengthOfItsSource) {
    const auto wav = TestWav{.sampleRate = 44100, .frames = 33075}.Write("source.wav");
    const auto ogg = Folder() / "encoded.ogg";
    const std::string command = "oggenc --quiet -q 3 -o '" + ogg.string() + "' '" + wav.string() + "' 2>/dev/null";
    // Any non-zero result of the command skips the test instead of failing it.
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "oggenc (vorbis-tools) is not installed; scripts/setup installs it";
    AudioSystem audio;
    const AudioSystem::Backend backend = audio.Init();
    ASSERT_TRUE(backend == AudioSystem::Backend::Dummy || backend == AudioSystem::Backend::Device);
    std::string problem;
    const auto clip = AudioClip::FromFile(ogg, "encoded", &problem);
    ASSERT_NE(clip, nullptr) << problem;
    EXPECT_NE(clip->chunk(), nullptr);
    // 33075 frames at 44100 Hz last 0.75 s.
    EXPECT_NEAR(clip->length(), 0.75f, 1e-3f);
}

}  // namespace
