/*
 * Checks what AudioClip::FromFile makes of WAV files: a clip with its length, or null and a
 * reason. Most of the files come from TestWav, either as good ones or with a changed field or
 * bytes cut off. The length is taken from the file alone and so needs no mixer, while samples to
 * play are there only once an AudioSystem has opened one.
 */
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestWav.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"

using namespace engine;

namespace {

struct LengthCase {
    // Serves as file name and as test name, so it must be unique and made of letters, digits and
    // underscores.
    const char* label;
    TestWav wav;
    float seconds;
};

class ClipLength : public testing::TestWithParam<LengthCase> {};

TEST_P(ClipLength, ComesFromTheFileWithoutAMixer) {
    const LengthCase& c = GetParam();
    const auto file = c.wav.Write(std::string(c.label) + ".wav");
    const auto clip = AudioClip::FromFile(file, "hit");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "hit");
    // The length is frames divided by sample rate: 2000 / 8000 = 0.25 s and 88200 / 44100 = 2 s.
    // The channel count plays no part, as one frame holds a sample for each channel.
    EXPECT_NEAR(clip->length(), c.seconds, 1e-6f);
    EXPECT_EQ(clip->chunk(), nullptr) << "no mixer is open, so there are no samples to play";
}

INSTANTIATE_TEST_SUITE_P(
    Wav, ClipLength,
    testing::Values(LengthCase{"mono16", TestWav{}, 0.5f},
                    LengthCase{"stereo8", TestWav{.sampleRate = 8000, .channels = 2, .bitsPerSample = 8, .frames = 2000}, 0.25f},
                    LengthCase{"stereo16_44k", TestWav{.sampleRate = 44100, .channels = 2, .frames = 88200}, 2.0f},
                    LengthCase{"list_chunk_first", TestWav{.listChunkBeforeData = true}, 0.5f}),
    [](const auto& info) { return std::string(info.param.label); });

// Each gives no clip and says why in a few words the game puts after the file's name.
TEST(ClipLoad, UnusableFilesGiveNoClipAndSayWhy) {
    // The process id keeps test runs that overlap from writing over each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("blockshot_audio_tests-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto write = [&dir](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return dir / name;
    };
    const std::string text = "RIFF but not really a wave file at all";
    auto headerOnly = TestWav{}.Bytes();
    // 12 bytes of RIFF header, 8 of chunk header and 16 of format make 36, so the file ends just
    // where the "data" chunk would begin.
    headerOnly.resize(36);  // header and "fmt " only
    auto cutInFormat = TestWav{}.Bytes();
    // 12 + 8 + 4: only the first 4 of the 16 format bytes are left.
    cutInFormat.resize(24);
    const auto oversized = dir / "oversized.wav";
    write("oversized.wav", TestWav{}.Bytes());
    // One byte over the limit is enough to be refused. The file has to exist before it can be
    // resized, hence the write above.
    std::filesystem::resize_file(oversized, WavFormat::kMaxFileBytes + 1);  // sparse: nothing is written

    struct Case {
        std::filesystem::path file;
        const char* problem;
    };
    // Each text is matched as the start of the message. In the truncated case the header claims
    // 22050 bytes more than the 22050 that are there, which gives the 44100 in the message.
    for (const Case& c : {Case{dir / "none.wav", "cannot be read"},
                          Case{write("empty.wav", {}), "empty file"},
                          Case{write("text.wav", {text.begin(), text.end()}), "not a RIFF/WAVE file"},
                          Case{TestWav{.formatTag = 2}.Write("adpcm.wav"), "compressed samples (format 2)"},
                          Case{write("cut_in_fmt.wav", cutInFormat), "cut off inside the \"fmt \" chunk"},
                          Case{write("nodata.wav", headerOnly), "no \"data\" chunk"},
                          Case{TestWav{.claimedExtraBytes = 22050}.Write("truncated.wav"),
                               "cut off: the \"data\" chunk claims 44100 bytes, the file holds 22050"},
                          Case{oversized, "too large (67108865 bytes"}}) {
        std::string problem;
        EXPECT_EQ(AudioClip::FromFile(c.file, "x", &problem), nullptr) << c.file;
        EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.file << ": " << problem;
    }
}

TEST(ClipLoad, WithTheMixerOpenHasSamplesAndTheSameLength) {
    AudioSystem audio;
    // Either backend will do, as both open the mixer; with Null the clip would have no samples.
    ASSERT_TRUE(audio.Init() == AudioSystem::Backend::Dummy || audio.Init() == AudioSystem::Backend::Device);
    const auto clip = AudioClip::FromFile(TestWav{}.Write("open.wav"), "open");
    ASSERT_NE(clip, nullptr);
    EXPECT_NE(clip->chunk(), nullptr);
    EXPECT_NEAR(clip->length(), 0.5f, 1e-6f);
}

}  // namespace
