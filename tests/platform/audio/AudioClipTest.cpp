#include <unistd.h>
#include <gtest/gtest.h>

#include <fstream>

#include "TestWav.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"

using namespace engine;

namespace {

struct LengthCase {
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
    EXPECT_NEAR(clip->length(), c.seconds, 1e-6f);
    EXPECT_EQ(clip->chunk(), nullptr) << "no mixer is open, so there are no samples to play";
}

INSTANTIATE_TEST_SUITE_P(
    Wav, ClipLength,
    testing::Values(LengthCase{"mono16", TestWav{}, 0.5f},
                    LengthCase{"stereo8", TestWav{.sampleRate = 8000, .channels = 2, .bitsPerSample = 8, .frames = 2000}, 0.25f},
                    LengthCase{"stereo16_44k", TestWav{.sampleRate = 44100, .channels = 2, .frames = 88200}, 2.0f},
                    LengthCase{"list_chunk_first", TestWav{.listChunkBeforeData = true}, 0.5f},
                    LengthCase{"truncated_data", TestWav{.claimedExtraBytes = 22050}, 0.5f}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ClipLoad, UnreadableFilesGiveNoClip) {
    EXPECT_EQ(AudioClip::FromFile("/nonexistent/Sound/none.wav", "none"), nullptr);

    const auto adpcm = TestWav{.formatTag = 2}.Write("adpcm.wav");
    EXPECT_EQ(AudioClip::FromFile(adpcm, "adpcm"), nullptr) << "compressed WAVs are not read";

    const auto notWav = std::filesystem::temp_directory_path() / ("blockshot_audio_tests-" + std::to_string(::getpid())) / "text.wav";
    std::ofstream(notWav) << "RIFF but not really a wave file at all";
    EXPECT_EQ(AudioClip::FromFile(notWav, "text"), nullptr);

    auto noData = TestWav{}.Bytes();
    noData.resize(36);  // header and "fmt " only
    const auto noDataFile = notWav.parent_path() / "nodata.wav";
    std::ofstream(noDataFile, std::ios::binary).write(reinterpret_cast<const char*>(noData.data()), 36);
    EXPECT_EQ(AudioClip::FromFile(noDataFile, "nodata"), nullptr);
}

TEST(ClipLoad, WithTheMixerOpenHasSamplesAndTheSameLength) {
    AudioSystem audio;
    ASSERT_TRUE(audio.Init() == AudioSystem::Backend::Dummy || audio.Init() == AudioSystem::Backend::Device);
    const auto clip = AudioClip::FromFile(TestWav{}.Write("open.wav"), "open");
    ASSERT_NE(clip, nullptr);
    EXPECT_NE(clip->chunk(), nullptr);
    EXPECT_NEAR(clip->length(), 0.5f, 1e-6f);
}

}  // namespace
