// A process killed at random moments while it saves, over and over: after every kill the file
// must open and hold the last save that finished or the one that was in flight, never an
// older one and never a damaged one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "../core/GameDataFixture.h"
#include "persistence/JsonSaver.h"
#include "persistence/PlayerCache.h"

using namespace blockshot;
namespace fs = std::filesystem;

namespace {

// Saves the counts from..., telling the parent through `report` after each save that finished.
[[noreturn]] void SaveForever(const std::string& file, std::int32_t from, int report) {
    PlayerCache record;
    record.m_listPlayerSuit = {{"101", 0.0f, false, false}, {"102", 0.0f, false, false}};
    for (std::int32_t n = from;; ++n) {
        record.m_iChristmas = n;
        record.m_fGrossScore = static_cast<float>(n);
        JsonSaver::SetData(file, record);
        if (::write(report, &n, sizeof n) != sizeof n) ::_exit(2);
    }
}

// The last count the child said it finished saving, reading its reports to the end.
std::int32_t LastReported(int report, std::int32_t none) {
    std::int32_t last = none;
    std::int32_t n = 0;
    while (::read(report, &n, sizeof n) == sizeof n) last = n;
    return last;
}

TEST(SaveUnderKill, EveryKillLeavesTheLastFinishedSaveOrTheOneInFlight) {
    constexpr int kTrials = 60;
    const fs::path folder = test::FreshFolder("kill");
    const std::string file = (folder / "GameInfo.txt").string();
    std::mt19937 random(20261223u);
    std::uniform_int_distribution<int> pauseMicros(500, 30000);

    std::int32_t saved = 0;  // what the file held before the trial
    PlayerCache first;
    JsonSaver::SetData(file, first);
    int losses = 0;
    int inFlightKept = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            SaveForever(file, saved + 1, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "trial " << trial << ": the saver stopped by itself";
        const std::int32_t finished = LastReported(pipeFds[0], saved);
        ::close(pipeFds[0]);

        std::int32_t onDisk = -1;
        try {
            onDisk = JsonSaver::GetData<PlayerCache>(file).m_iChristmas;
        } catch (const SaveFileError& e) {
            ADD_FAILURE() << "trial " << trial << ": the file is damaged: " << e.what();
        }
        if (onDisk != finished && onDisk != finished + 1) {
            ++losses;
            ADD_FAILURE() << "trial " << trial << ": the file holds save " << onDisk << ", the last finished was " << finished;
        }
        if (onDisk == finished + 1) ++inFlightKept;
        saved = onDisk < 0 ? saved : onDisk;
    }
    EXPECT_EQ(losses, 0);
    EXPECT_GT(saved, 0) << "the kills should land among saves";
    std::printf("kill test: %d trials, %d saves, %d in-flight saves found whole, %d losses\n", kTrials, saved, inFlightKept, losses);

    // Whatever temporary file the last kill left, the next save overwrites it and tidies up.
    PlayerCache after;
    after.m_iChristmas = saved + 1;
    JsonSaver::SetData(file, after);
    EXPECT_EQ(JsonSaver::GetData<PlayerCache>(file).m_iChristmas, saved + 1);
    EXPECT_FALSE(fs::exists(file + ".tmp"));
    fs::remove_all(folder);
}

}  // namespace
