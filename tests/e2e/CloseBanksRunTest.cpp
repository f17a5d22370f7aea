// The game closed with a run open (a script's end, a stop signal in play, paused or on the end
// screen) banks the run: the save, the settings' last score and the run summary agree.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "persistence/JsonSaver.h"
#include "persistence/PlayerCache.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The value after `key` on its line of the output ("run scores: 75" gives "75").
std::string LineValue(const std::string& output, const std::string& key) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(key, 0) == 0) return line.substr(key.size());
    }
    return "(no '" + key + "' line)";
}

struct Outcome {
    std::string output;
    float banked = -1.0f;      // the save's spendable total
    float lastScore = -1.0f;   // settings.json's
};

Outcome Read(const fs::path& data, const fs::path& outputFile) {
    Outcome o;
    o.output = ReadFileText(outputFile);
    o.banked = blockshot::JsonSaver::GetData<blockshot::PlayerCache>((data / "GameInfo.txt").string()).m_fGrossScore;
    o.lastScore = nlohmann::json::parse(ReadFileText(data / "settings.json")).at("lastScore").get<float>();
    return o;
}

void ExpectOneBankedRun(const Outcome& o, const std::string& label) {
    const std::string scores = LineValue(o.output, "run scores: ");
    EXPECT_EQ(scores, std::to_string(static_cast<long long>(o.banked))) << label << "\n" << o.output;
    EXPECT_GT(o.banked, 0.0f) << label << ": the run's points were banked\n" << o.output;
    EXPECT_EQ(o.lastScore, o.banked) << label << ": LAST is the banked run";
}

TEST(ClosingTheGame, AScriptEndingMidRunBanksTheRun) {
    TempFolder temp;
    const fs::path data = temp.path() / "data";
    const fs::path script = temp.Write("run.txt", "wait 0.5\nclick UIMainPanel/Game\nwait 3\n");
    const fs::path output = temp.path() / "output.txt";
    blockshot::test::GameProcess game({"--headless", "--seed", "5", "--data-dir", data.string(), "--script", script.string()},
                                      output.string());
    int status = 0;
    ASSERT_TRUE(game.Wait(60.0, status));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFileText(output);
    ExpectOneBankedRun(Read(data, output), "script end");
}

TEST(ClosingTheGame, AStopSignalWhilePausedOrOnTheEndScreenBanksTheRun) {
    struct Case {
        const char* name;
        const char* script;  // holds its state for long after printing the marker
        const char* marker;
    };
    const Case cases[] = {
        {"paused", "wait 0.5\nclick UIMainPanel/Game\nwait 3\nkey Escape\nprint PauseOverlay\nwait 3600\n",
         "PauseOverlay = active"},
        // The video is ready by the first death, so the end screen offers it and waits.
        {"end screen", "wait 0.5\nclick UIMainPanel/Game\nwait 40\nprint UIEndPanel\nwait 3600\n", "UIEndPanel = active"},
    };
    for (const Case& c : cases) {
        TempFolder temp;
        const fs::path data = temp.path() / "data";
        const fs::path script = temp.Write("close.txt", c.script);
        const fs::path output = temp.path() / "output.txt";
        blockshot::test::GameProcess game(
            {"--headless", "--seed", "5", "--data-dir", data.string(), "--script", script.string()}, output.string());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (ReadFileText(output).find(c.marker) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_NE(ReadFileText(output).find(c.marker), std::string::npos) << c.name << "\n" << ReadFileText(output);
        game.Signal(SIGTERM);
        int status = 0;
        ASSERT_TRUE(game.Wait(60.0, status)) << c.name;
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name << "\n" << ReadFileText(output);
        ExpectOneBankedRun(Read(data, output), c.name);
    }
}

}  // namespace
