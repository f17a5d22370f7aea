// Ctrl-C, a supervisor's SIGTERM and a closed terminal's SIGHUP end the game the way closing
// its window does: at the end of a frame, with the closing save, and a clean exit.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "GameProcess.h"
#include "persistence/JsonSaver.h"
#include "persistence/PlayerCache.h"
#include "support/FileText.h"

namespace fs = std::filesystem;

namespace {


TEST(StopSignals, EndHeadlessAndWindowedRunsWithTheClosingSave) {
    const fs::path dir = fs::temp_directory_path() / ("blockshot-signals-" + std::to_string(::getpid()));
    struct Case {
        int signal;
        const char* name;
        bool headless;
    };
    for (const Case& c : {Case{SIGINT, "SIGINT", true}, Case{SIGTERM, "SIGTERM", true}, Case{SIGHUP, "SIGHUP", true},
                          Case{SIGINT, "SIGINT", false}, Case{SIGTERM, "SIGTERM", false}, Case{SIGHUP, "SIGHUP", false}}) {
        const std::string label = std::string(c.name) + (c.headless ? " headless" : " windowed");
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        const fs::path save = dir / "data" / "GameInfo.txt";
        // A Christmas date: the first save is written before the boot raises the counter, so
        // only the closing save can put the raised one in the file.
        std::vector<std::string> args{"--autoplay", "--frames", "100000000", "--seed", "3", "--date", "2026-12-24",
                                      "--data-dir", (dir / "data").string()};
        if (c.headless) args.insert(args.begin(), "--headless");
        blockshot::test::GameProcess game(args, (dir / "output.txt").string());

        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fs::exists(save) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_TRUE(fs::exists(save)) << label << ": the game never booted\n" << ReadFileText(dir / "output.txt");
        ASSERT_EQ(blockshot::JsonSaver::GetData<blockshot::PlayerCache>(save.string()).m_iChristmas, 0) << label;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // into the frame loop
        game.Signal(c.signal);

        int status = 0;
        ASSERT_TRUE(game.Wait(60.0, status)) << label << ": still running after the signal";
        const std::string output = ReadFileText(dir / "output.txt");
        ASSERT_TRUE(WIFEXITED(status)) << label << ": ended by the signal itself\n" << output;
        EXPECT_EQ(WEXITSTATUS(status), 0) << label << "\n" << output;
        EXPECT_NE(output.find(std::string("blockshot: stopped by ") + c.name), std::string::npos) << label << "\n" << output;
        EXPECT_NE(output.find("frames played"), std::string::npos) << label << "\n" << output;
        EXPECT_EQ(blockshot::JsonSaver::GetData<blockshot::PlayerCache>(save.string()).m_iChristmas, 1)
            << label << ": the closing save reached the file";
    }
    fs::remove_all(dir);
}

}  // namespace
