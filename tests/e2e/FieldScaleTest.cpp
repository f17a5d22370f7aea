// The same game at every portrait size: the bot player's median run lasts about as long on a
// small phone, a tall phone and a 4K portrait screen as on the 1080 x 1920 field.
//
// The reference size plays first (a CTest fixture) and leaves its median in a file; each other
// size is its own test, so CTest plays them side by side.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameProcess.h"

using blockshot::test::GameRun;
using blockshot::test::RunGame;

namespace {

namespace fs = std::filesystem;

// Runs end in steps of about three seconds (a median of 18 moves a step, some 12 %, with the
// draws), so a change to the random draws can carry one size past the band with no change in
// play: before suspecting the scale, compare many seeds (over 30 seeds x 6 runs every size
// here has the same median).
constexpr int kSeeds[] = {1, 2, 3};
constexpr int kRunsPerSeed = 6;
// Frames per game: six runs of up to two minutes each. A game that plays longer than that is
// cut off and fails below, so the test never outgrows its budget.
constexpr int kFrameCap = kRunsPerSeed * 120 * 60;
constexpr double kTolerance = 0.2;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Every run of every seed at one screen size; fails the test when a game does not finish them.
std::vector<double> PlayRuns(const std::string& screen) {
    const fs::path scratch = fs::temp_directory_path() / ("blockshot-field-scale-" + std::to_string(::getpid()));
    std::vector<double> lengths;
    for (const int seed : kSeeds) {
        fs::remove_all(scratch);
        const GameRun run = RunGame("--headless --autoplay --screen " + screen + " --seed " + std::to_string(seed) +
                                    " --runs " + std::to_string(kRunsPerSeed) + " --frames " + std::to_string(kFrameCap) +
                                    " --date 2026-06-01 --data-dir " + scratch.string(),
                                    "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
        EXPECT_EQ(run.status, 0) << screen << " seed " << seed << "\n" << run.output;
        const std::vector<double> played = blockshot::test::NumbersAfter(run.output, "run lengths (s): ");
        EXPECT_EQ(played.size(), static_cast<std::size_t>(kRunsPerSeed))
            << screen << " seed " << seed << " finished too few runs in " << kFrameCap << " frames\n" << run.output;
        lengths.insert(lengths.end(), played.begin(), played.end());
    }
    fs::remove_all(scratch);
    return lengths;
}

TEST(FieldScale, ReferenceField) {
    fs::remove(BLOCKSHOT_FIELD_SCALE_REFERENCE);
    const std::vector<double> lengths = PlayRuns("1080x1920");
    ASSERT_FALSE(lengths.empty());
    const double median = Median(lengths);
    EXPECT_GT(median, 5.0) << "the reference runs themselves end at once";
    std::ofstream(BLOCKSHOT_FIELD_SCALE_REFERENCE) << median << "\n";
}

class OtherScreen : public testing::TestWithParam<const char*> {};

TEST_P(OtherScreen, MedianRunLastsAsLongAsOnTheReferenceField) {
    std::ifstream file(BLOCKSHOT_FIELD_SCALE_REFERENCE);
    double reference = 0.0;
    ASSERT_TRUE(file >> reference) << "no reference median: run FieldScale.ReferenceField first";
    const std::vector<double> lengths = PlayRuns(GetParam());
    ASSERT_FALSE(lengths.empty());
    const double median = Median(lengths);
    EXPECT_NEAR(median / reference, 1.0, kTolerance)
        << GetParam() << ": median run " << median << " s against " << reference << " s at 1080x1920";
}

INSTANTIATE_TEST_SUITE_P(Portrait, OtherScreen,
                         testing::Values("720x1280", "1440x2560", "1620x2880", "2160x3840", "1170x2532"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
