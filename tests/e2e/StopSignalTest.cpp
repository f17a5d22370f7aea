// Ctrl-C, a supervisor's SIGTERM and a closed terminal's SIGHUP end the game the way closing
// its window does: at the end of a frame, with the closing save, and a clean exit. A second
// signal on the heels of the first is absorbed; a third ends the game at once, leaving no
// replay scratch folder behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>

#include "GameProcess.h"
#include "persistence/JsonSaver.h"
#include "persistence/PlayerCache.h"
#include "support/FileText.h"

namespace fs = std::filesystem;

namespace {

// Waits until `file` exists, for up to a minute of a slow machine.
bool AppearsIn(const fs::path& file) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(file) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return fs::exists(file);
}

// True once no `signal` waits for the process any more: it has been taken (by a handler or
// a waiting thread) or the process is gone. Read from /proc, so no sleep guesses at it.
bool Taken(pid_t pid, int signal) {
    const unsigned long long bit = 1ULL << (signal - 1);
    for (int look = 0; look < 1000000; ++look) {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        if (!status) return true;
        bool pending = false;
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0) {
                pending = pending || (std::stoull(line.substr(7), nullptr, 16) & bit) != 0;
            }
            if (line.rfind("State:", 0) == 0 && line.find('Z') != std::string::npos) return true;
        }
        if (!pending) return true;
    }
    return false;
}

int ChristmasCount(const fs::path& save) { return blockshot::JsonSaver::GetData<blockshot::PlayerCache>(save.string()).m_iChristmas; }

// One signal, or two as GNU timeout sends them (the process, then at once its group), in a
// headless and a windowed game.
TEST(StopSignals, OneOrTwoEndHeadlessAndWindowedRunsWithTheClosingSave) {
    const fs::path dir = fs::temp_directory_path() / ("blockshot-signals-" + std::to_string(::getpid()));
    struct Case {
        std::vector<int> signals;
        const char* firstName;
        bool headless;
    };
    const Case cases[] = {{{SIGINT}, "SIGINT", true},           {{SIGTERM}, "SIGTERM", true},        {{SIGHUP}, "SIGHUP", true},
                          {{SIGINT}, "SIGINT", false},          {{SIGTERM}, "SIGTERM", false},       {{SIGHUP}, "SIGHUP", false},
                          {{SIGTERM, SIGTERM}, "SIGTERM", true}, {{SIGTERM, SIGTERM}, "SIGTERM", false},
                          {{SIGINT, SIGTERM}, "SIGINT", true},   {{SIGHUP, SIGHUP}, "SIGHUP", false}};
    for (const Case& c : cases) {
        const std::string label = std::string(c.firstName) + (c.signals.size() == 2 ? " and another" : "") +
                                  (c.headless ? " headless" : " windowed");
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        const fs::path save = dir / "data" / "GameInfo.txt";
        // A Christmas date: the first save is written before the boot raises the counter, so
        // only the closing save can put the raised one in the file.
        std::vector<std::string> args{"--autoplay", "--frames", "100000000", "--seed", "3", "--date", "2026-12-24",
                                      "--data-dir", (dir / "data").string()};
        if (c.headless) args.insert(args.begin(), "--headless");
        blockshot::test::GameProcess game(args, (dir / "output.txt").string());
        ASSERT_TRUE(AppearsIn(save)) << label << ": the game never booted\n" << ReadFileText(dir / "output.txt");
        ASSERT_EQ(ChristmasCount(save), 0) << label;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // into the frame loop
        // Each signal once the one before has been taken (two alike sent together would merge
        // into one), long before the closing save can be over.
        for (int signal : c.signals) {
            game.Signal(signal);
            ASSERT_TRUE(Taken(game.pid(), signal)) << label;
        }

        int status = 0;
        ASSERT_TRUE(game.Wait(60.0, status)) << label << ": still running after the signals";
        const std::string output = ReadFileText(dir / "output.txt");
        ASSERT_TRUE(WIFEXITED(status)) << label << ": ended by a signal, without the closing save\n" << output;
        EXPECT_EQ(WEXITSTATUS(status), 0) << label << "\n" << output;
        EXPECT_NE(output.find(std::string("blockshot: stopped by ") + c.firstName), std::string::npos) << label << "\n" << output;
        EXPECT_NE(output.find("frames played"), std::string::npos) << label << "\n" << output;
        EXPECT_EQ(ChristmasCount(save), 1) << label << ": the closing save reached the file";
    }
    fs::remove_all(dir);
}

// A replay recorded here, played in a private temp folder so its scratch folder can be seen.
class ReplayUnderSignals : public testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("blockshot-replay-signals-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "tmp");
        const std::string record = std::string(BLOCKSHOT_BIN_DIR) + "/blockshot --headless --autoplay --frames 600 --seed 5 --date 2026-06-01 --data-dir " +
                                   (m_dir / "data").string() + " --record " + Replay().string() + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(record.c_str()), 0);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path Replay() const { return m_dir / "run.replay"; }
    // In a window the replay is paced at 60 frames a second, so it is still playing when the
    // signals come (headless, it would be over in a blink).
    std::vector<std::string> PacedReplay() const { return {"--window", "360x640", "--replay", Replay().string()}; }
    // The replay's scratch data folder, once it holds the boot's log.
    fs::path Scratch() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            for (const fs::directory_entry& entry : fs::directory_iterator(m_dir / "tmp")) {
                if (fs::exists(entry.path() / "blockshot.log")) return entry.path();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return {};
    }
    long Leftovers() const { return std::distance(fs::directory_iterator(m_dir / "tmp"), fs::directory_iterator()); }
    fs::path m_dir;
};

TEST_F(ReplayUnderSignals, TwoSignalsEndTheReplayCleanlyWithoutItsScratchFolder) {
    ::setenv("TMPDIR", (m_dir / "tmp").c_str(), 1);
    blockshot::test::GameProcess game(PacedReplay(), (m_dir / "output.txt").string());
    ::unsetenv("TMPDIR");
    ASSERT_FALSE(Scratch().empty()) << ReadFileText(m_dir / "output.txt");
    game.Signal(SIGTERM);
    ASSERT_TRUE(Taken(game.pid(), SIGTERM));
    game.Signal(SIGTERM);
    int status = 0;
    ASSERT_TRUE(game.Wait(60.0, status));
    const std::string output = ReadFileText(m_dir / "output.txt");
    EXPECT_TRUE(WIFEXITED(status)) << output;
    EXPECT_NE(output.find("stopped by SIGTERM"), std::string::npos) << output;
    EXPECT_EQ(Leftovers(), 0) << "the scratch folder is gone";
}

TEST_F(ReplayUnderSignals, AThirdSignalEndsAStalledCloseAtOnceAndStillRemovesTheScratchFolder) {
    ::setenv("TMPDIR", (m_dir / "tmp").c_str(), 1);
    blockshot::test::GameProcess game(PacedReplay(), (m_dir / "output.txt").string());
    ::unsetenv("TMPDIR");
    const fs::path scratch = Scratch();
    ASSERT_FALSE(scratch.empty()) << ReadFileText(m_dir / "output.txt");
    // The closing save writes through "GameInfo.txt.tmp": as a pipe nobody reads, it never
    // returns, so only a forced end can stop the game.
    ASSERT_EQ(::mkfifo((scratch / "GameInfo.txt.tmp").c_str(), 0644), 0);
    for (int i = 0; i < 3; ++i) {
        game.Signal(SIGTERM);
        ASSERT_TRUE(Taken(game.pid(), SIGTERM));
    }
    int status = 0;
    ASSERT_TRUE(game.Wait(60.0, status)) << "a third signal ends the game at once";
    const std::string output = ReadFileText(m_dir / "output.txt");
    ASSERT_TRUE(WIFSIGNALED(status)) << output;
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_NE(output.find("stopped at once by SIGTERM, without the closing save"), std::string::npos) << output;
    EXPECT_EQ(Leftovers(), 0) << "the scratch folder is gone";
}

}  // namespace
