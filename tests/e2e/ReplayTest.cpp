// Replays through the real game: a recorded session plays back to the same scores, banked
// totals and save, headless and in a window, and bad replays stop with one clear line.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <set>
#include <thread>
#include <sys/wait.h>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameProcess.h"
#include "platform/replay/ReplayReader.h"
#include "support/TempFolder.h"
#include "support/FileText.h"

namespace {

namespace fs = std::filesystem;

using blockshot::test::GameRun;
using blockshot::test::RunGame;

// The lines both a recording and its replay end with.
std::string Summary(const std::string& output) {
    std::string summary;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("run scores: ", 0) == 0 || line.rfind("banked totals: ", 0) == 0 || line.rfind("save hash: ", 0) == 0) {
            summary += line + "\n";
        }
    }
    return summary;
}


// A replay's header lines, up to and with its save line.
std::string HeaderOf(const std::string& replay) { return replay.substr(0, replay.find('\n', replay.find("\nsave ") + 1) + 1); }

std::set<fs::path> FilesIn(const fs::path& folder) {
    std::set<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) files.insert(entry.path());
    return files;
}

class Replays : public testing::Test {
protected:
    std::string DataDir() const { return "--data-dir " + (m_dir / "data").string(); }
    fs::path WriteFile(const std::string& name, const std::string& text) const { return m_temp.Write(name, text); }

    TempFolder m_temp;
    const fs::path m_dir = m_temp.path();

    // Two runs: the first ends on the end screen, where a watched video doubles the score;
    // the second is steered a little and ends by itself.
    fs::path TwoRunScript() const {
        return WriteFile("two-runs.txt",
                         "wait 1\n"
                         "click UIMainPanel/Game\n"
                         "wait 2\n"
                         "drag -150\n"
                         "wait 28\n"
                         "click UIEndPanel/Panel/AD\n"
                         "wait 1\n"
                         "ad earn\n"
                         "ad close\n"
                         "wait 3\n"
                         "click UIMainPanel/Game\n"
                         "wait 1\n"
                         "drag 250\n"
                         "wait 30\n");
    }

    // A save with score to spend, so a session can buy a level.
    void WriteStartingSave() const {
        const fs::path json = WriteFile("start.json", R"({"m_fGrossScore": 1000, "m_fCumulativeScore": 1000})");
        fs::create_directories(m_dir / "data");
        const std::string encode = std::string(BLOCKSHOT_BIN_DIR) + "/savetool encode < " + json.string() + " > " +
                                   (m_dir / "data" / "GameInfo.txt").string();
        ASSERT_EQ(std::system(encode.c_str()), 0);
    }
};

TEST_F(Replays, AScriptedSessionReplaysHeadlessToTheSameScoresAndSave) {
    const fs::path replay = m_dir / "session.replay";
    const GameRun recorded = RunGame("--headless --seed 3 --date 2026-06-01 " + DataDir() + " --script " +
                                     TwoRunScript().string() + " --record " + replay.string());
    ASSERT_EQ(recorded.status, 0) << recorded.output;
    const std::string summary = Summary(recorded.output);
    ASSERT_NE(summary.find("run scores: "), std::string::npos) << recorded.output;
    EXPECT_EQ(summary.find("run scores: none"), std::string::npos) << "both runs end: " << summary;
    EXPECT_EQ(summary.find("banked totals: 0 to spend"), std::string::npos) << summary;
    const std::string text = ReadFileText(replay);
    EXPECT_NE(text.find(" ad earn\n"), std::string::npos) << "the video's outcome is in the file";

    const fs::path saveBefore = m_dir / "data" / "GameInfo.txt";
    const std::string playerSave = ReadFileText(saveBefore);
    const GameRun replayed = RunGame("--headless --replay " + replay.string());
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_EQ(Summary(replayed.output), summary);
    EXPECT_NE(replayed.output.find("replay: ended as the recording did"), std::string::npos) << replayed.output;
    EXPECT_EQ(ReadFileText(saveBefore), playerSave) << "a replay never touches the player's own save";

    // The launch also left its copy in the data folder.
    const std::set<fs::path> kept = FilesIn(m_dir / "data" / "replays");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadFileText(*kept.begin()), text);
}

TEST_F(Replays, WindowSessionsReplayHeadlessAndInAWindowToTheSameSave) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    // The X11 and D-Bus libraries keep a few allocations to the end of the process; the
    // game's own code is leak-checked by the headless runs of the same replay.
    const std::string window = "env SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x1024x24'";
    WriteStartingSave();
    const fs::path script = WriteFile("window.txt",
                                      "wait 0.5\n"
                                      "click UIMainPanel/Attribute\n"
                                      "wait 0.5\n"
                                      "click UIAttributePanel/Panel/Attributes/attribute/BtnUp\n"
                                      "wait 0.3\n"
                                      "click UIAttributePanel/Panel/Close\n"
                                      "wait 0.5\n"
                                      "click UIMainPanel/Game\n"
                                      "wait 1\n"
                                      "drag -200\n"
                                      "wait 1.5\n");
    // A window keeps playing after its script; 400 frames outlast the script at any frame rate.
    const fs::path replay = m_dir / "window.replay";
    const GameRun recorded = RunGame("--windowed --window 360x640 --frames 400 " + DataDir() + " --script " + script.string() +
                                         " --record " + replay.string(),
                                     window);
    ASSERT_EQ(recorded.status, 0) << recorded.output;
    const std::string summary = Summary(recorded.output);
    // One attack level bought for the shipped table's 685, and the run the window was closed in
    // banked on top.
    const std::size_t scoreAt = summary.find("run scores: ");
    ASSERT_NE(scoreAt, std::string::npos) << summary;
    const int run = std::stoi(summary.substr(scoreAt + 12));
    EXPECT_NE(summary.find("banked totals: " + std::to_string(315 + run) + " to spend, " + std::to_string(1000 + run) + " in all"),
              std::string::npos)
        << summary;

    const GameRun headless = RunGame("--headless --replay " + replay.string());
    ASSERT_EQ(headless.status, 0) << headless.output;
    EXPECT_EQ(Summary(headless.output), summary);
    EXPECT_NE(headless.output.find("replay: ended as the recording did"), std::string::npos) << headless.output;

    const GameRun windowed = RunGame("--window 360x640 --replay " + replay.string(), window);
    ASSERT_EQ(windowed.status, 0) << windowed.output;
    EXPECT_EQ(Summary(windowed.output), summary);
}

// Keys reach the game through the same queue as the pointer, so a replay carries them too.
TEST_F(Replays, KeysInAReplaySteerTheShipTheSameWayEveryTime) {
    const fs::path recorded = m_dir / "plain.replay";
    const fs::path script = WriteFile("run.txt", "wait 1\nclick UIMainPanel/Game\nwait 25\n");
    ASSERT_EQ(RunGame("--headless --seed 4 --date 2026-06-01 " + DataDir() + " --script " + script.string() + " --record " +
                      recorded.string())
                  .status,
              0);

    // Right held for a second and a half, a second after the press that started the run; the
    // recording's outcome (its runs and save hash) no longer applies.
    std::istringstream in(ReadFileText(recorded));
    std::vector<std::string> header, events;
    std::string end;
    bool inHeader = true;
    for (std::string line; std::getline(in, line);) {
        if (inHeader) {
            header.push_back(line);
            inHeader = line.rfind("save ", 0) != 0;
        } else if (line.rfind("end ", 0) == 0) {
            end = line;
        } else if (line.find(" run ") == std::string::npos) {
            events.push_back(line);
        }
    }
    auto frameOf = [](const std::string& line) { return std::stoll(line.substr(0, line.find(' '))); };
    long long press = -1;
    for (const std::string& line : events) {
        if (line.find(" up ") != std::string::npos) press = frameOf(line);
    }
    ASSERT_GE(press, 0);
    constexpr int kRight = 1073741903;  // SDLK_RIGHT
    events.push_back(std::to_string(press + 60) + " key " + std::to_string(kRight) + " down");
    events.push_back(std::to_string(press + 150) + " key " + std::to_string(kRight) + " up");
    std::stable_sort(events.begin(), events.end(), [&](const std::string& a, const std::string& b) { return frameOf(a) < frameOf(b); });
    std::string text;
    for (const std::string& line : header) text += line + "\n";
    for (const std::string& line : events) text += line + "\n";
    text += end.substr(0, end.rfind(' ')) + " -\n";
    const fs::path steered = WriteFile("steered.replay", text);

    const GameRun plain = RunGame("--headless --replay " + recorded.string());
    const GameRun first = RunGame("--headless --replay " + steered.string());
    const GameRun second = RunGame("--headless --replay " + steered.string());
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(Summary(first.output), Summary(second.output));
    EXPECT_NE(Summary(first.output), Summary(plain.output)) << "the keys moved the ship: " << first.output;
}

TEST_F(Replays, TheDataFolderKeepsTheLastFiveLaunches) {
    std::vector<std::set<fs::path>> after;
    for (int i = 0; i < 7; ++i) {
        ASSERT_EQ(RunGame("--headless --frames 2 " + DataDir()).status, 0);
        after.push_back(FilesIn(m_dir / "data" / "replays"));
    }
    EXPECT_EQ(after.back().size(), 5u);
    // The first two launches' replays are the ones gone.
    for (const fs::path& first : after[1]) EXPECT_EQ(after.back().count(first), 0u) << first;
}

TEST_F(Replays, RefusedOrDamagedReplaysStopWithOneLine) {
    const fs::path replay = m_dir / "short.replay";
    const fs::path script = WriteFile("short.txt", "wait 0.5\nclick UIMainPanel/Game\nwait 0.5\ndrag 80\nwait 1\n");
    ASSERT_EQ(RunGame("--headless --seed 1 " + DataDir() + " --script " + script.string() + " --record " + replay.string()).status, 0);
    const std::string good = ReadFileText(replay);

    std::string newer = good;
    newer.replace(newer.find("game "), newer.find('\n', newer.find("game ")) - newer.find("game "), "game 99.0");
    const GameRun refused = RunGame("--headless --replay " + WriteFile("newer.replay", newer).string());
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("newer.replay: recorded by Blockshot 99.0"), std::string::npos) << refused.output;
    EXPECT_EQ(refused.output.find("frames played"), std::string::npos) << "nothing plays";

    // A drag line spoilt: what came before plays, and the break is named.
    std::string spoilt = good;
    const std::size_t move = spoilt.find(" move ");
    const std::size_t lineStart = spoilt.rfind('\n', move) + 1;
    const std::string frame = spoilt.substr(lineStart, move - lineStart);
    spoilt.replace(move, 6, " m#ve ");
    const GameRun damaged = RunGame("--headless --replay " + WriteFile("spoilt.replay", spoilt).string());
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.output.find("the replay breaks at frame " + frame), std::string::npos) << damaged.output;
    EXPECT_NE(damaged.output.find("blockshot: " + frame + " frames played"), std::string::npos) << damaged.output;
}

// --record never writes over the player's files, however the path names them.
TEST_F(Replays, RecordRefusesEveryFileOfTheDataFolderByWhatItIsNotByItsName) {
    WriteStartingSave();
    const fs::path data = m_dir / "data";
    WriteFile("data/settings.json", "{\"bestScore\": 5678, \"lastScore\": 12}\n");
    ASSERT_EQ(RunGame("--headless --frames 2 " + DataDir()).status, 0);  // the log and a replay
    const std::string save = ReadFileText(data / "GameInfo.txt");
    const std::string settings = ReadFileText(data / "settings.json");
    fs::create_symlink(data / "GameInfo.txt", m_dir / "link.replay");
    fs::create_hard_link(data / "settings.json", m_dir / "hard.replay");
    fs::create_directory_symlink(data, m_dir / "elsewhere");
    struct Case {
        std::string target;
        std::string prefix;
    };
    const Case cases[] = {
        {(data / "GameInfo.txt").string(), ""},
        {(data / "settings.json").string(), ""},
        {(data / "GameInfo.txt.tmp").string(), ""},
        {(data / "GameInfo.txt.damaged").string(), ""},
        {(data / "blockshot.log").string(), ""},
        {(data / "replays" / "mine.replay").string(), ""},
        {(m_dir / "link.replay").string(), ""},
        {(m_dir / "hard.replay").string(), ""},
        {(m_dir / "elsewhere" / "settings.json").string(), ""},
        {"GameInfo.txt", "cd " + data.string() + " && "},
        {"./../settings.json", "cd " + (data / "replays").string() + " && "},
    };
    for (const Case& c : cases) {
        const GameRun refused = RunGame("--headless --frames 30 " + DataDir() + " --record " + c.target, c.prefix);
        EXPECT_EQ(refused.status, 1) << c.target << "\n" << refused.output;
        EXPECT_NE(refused.output.find("that is a file of the data folder"), std::string::npos) << c.target << "\n" << refused.output;
        EXPECT_EQ(refused.output.find("frames played"), std::string::npos) << c.target << ": nothing plays";
        EXPECT_EQ(ReadFileText(data / "GameInfo.txt"), save) << c.target;
        EXPECT_EQ(ReadFileText(data / "settings.json"), settings) << c.target;
    }
    EXPECT_FALSE(fs::exists(data / "GameInfo.txt.damaged"));
    EXPECT_EQ(RunGame("--headless --frames 2 " + DataDir() + " --record " + (m_dir / "fine.replay").string()).status, 0)
        << "a file outside the folder is fine";
}

// A folder where the save should be is set aside like a damaged save; the boot goes on and
// the replay starts from no save, as the game did.
TEST_F(Replays, AFolderNamedLikeTheSaveIsSetAsideAndTheReplayStartsWithoutASave) {
    fs::create_directories(m_dir / "data" / "GameInfo.txt" / "inside");
    const fs::path replay = m_dir / "folder.replay";
    const GameRun recorded = RunGame("--headless --frames 30 " + DataDir() + " --record " + replay.string());
    ASSERT_EQ(recorded.status, 0) << recorded.output;
    EXPECT_TRUE(fs::is_directory(m_dir / "data" / "GameInfo.txt.damaged" / "inside")) << "kept, not lost";
    EXPECT_TRUE(fs::is_regular_file(m_dir / "data" / "GameInfo.txt"));
    EXPECT_NE(ReadFileText(replay).find("\nsave none\n"), std::string::npos);
    const GameRun replayed = RunGame("--headless --replay " + replay.string());
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_EQ(Summary(replayed.output), Summary(recorded.output));
}

// An older build's data folder is the player's: only their own launches move it.
TEST_F(Replays, AReplayMovesNothingOfThePlayersDataFolder) {
    const fs::path replay = m_dir / "any.replay";
    ASSERT_EQ(RunGame("--headless --frames 30 " + DataDir() + " --record " + replay.string()).status, 0);
    const fs::path home = m_dir / "home";
    const fs::path old = home / "Blockshot" / "Blockshot";
    fs::create_directories(old);
    const std::string oldSave = ReadFileText(m_dir / "data" / "GameInfo.txt");
    std::ofstream(old / "GameInfo.txt", std::ios::binary) << oldSave;
    const std::string env = "env HOME=" + home.string() + " XDG_DATA_HOME=" + home.string() + " ";
    const GameRun replayed = RunGame("--headless --replay " + replay.string(), env);
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_EQ(ReadFileText(old / "GameInfo.txt"), oldSave) << "the old save stays where it was";
    EXPECT_FALSE(fs::exists(home / "blockshot")) << "and no new folder is made";
}

// The player's follow-mouse setting goes with the recording, so the same hover does in the
// replay what it did in the session; and the verdict holds the replay to the recording's runs,
// not only to its save.
TEST_F(Replays, AReplayPlaysWithTheRecordedMouseSettingAndItsVerdictComparesTheRuns) {
    WriteFile("data/settings.json", "{\"followMouse\": true}\n");
    const fs::path recorded = m_dir / "follow.replay";
    const fs::path script = WriteFile("run.txt", "wait 0.5\nclick UIMainPanel/Game\nwait 6\n");
    ASSERT_EQ(RunGame("--headless --seed 4 --date 2026-06-01 " + DataDir() + " --script " + script.string() + " --record " +
                      recorded.string())
                  .status,
              0);
    const std::string text = ReadFileText(recorded);
    ASSERT_NE(text.find("\nsetting follow-mouse on\n"), std::string::npos) << text.substr(0, 200);
    const GameRun replayed = RunGame("--headless --replay " + recorded.string());
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("replay: ended as the recording did"), std::string::npos) << replayed.output;

    // The mouse sweeping the field from a second after the run began; the outcome dropped.
    const std::size_t release = text.find(" up ");
    ASSERT_NE(release, std::string::npos);
    const long long start = std::stoll(text.substr(text.rfind('\n', release) + 1));
    std::string swept = text.substr(0, text.find('\n', release) + 1);
    for (int i = 0; i < 240; ++i) swept += std::to_string(start + 60 + i) + " hover " + std::to_string(100 + (i * 37) % 880) + " 700\n";
    const std::size_t endMark = text.rfind("end ");
    swept += text.substr(endMark, text.rfind(' ') - endMark) + " -\n";
    std::string dragging = swept;
    dragging.replace(dragging.find("follow-mouse on"), 15, "follow-mouse off");
    const GameRun follow = RunGame("--headless --replay " + WriteFile("swept.replay", swept).string());
    const GameRun drag = RunGame("--headless --replay " + WriteFile("drag.replay", dragging).string());
    ASSERT_EQ(follow.status, 0) << follow.output;
    ASSERT_EQ(drag.status, 0) << drag.output;
    EXPECT_NE(Summary(follow.output), Summary(drag.output)) << "the setting decides what the hover does";

    // The true recording with one of its runs changed: the same save, another ending.
    const std::size_t run = text.rfind(" run ");
    ASSERT_NE(run, std::string::npos) << "the run the script's end closed is in the file";
    const std::size_t lineStart = text.rfind('\n', run) + 1;
    const std::string frame = text.substr(lineStart, run - lineStart);
    const std::string length = text.substr(text.find(' ', run + 5) + 1, text.find('\n', run) - text.find(' ', run + 5) - 1);
    struct Case {
        std::string runLine;
        std::string message;
    };
    const Case cases[] = {
        {frame + " run 777 " + length, ", the recording 777\n"},
        {frame + " run " + text.substr(run + 5, text.find(' ', run + 5) - run - 5) + " 99", ", the recording's 99\n"},
    };
    for (const Case& c : cases) {
        std::string changed = text;
        changed.replace(lineStart, text.find('\n', run) - lineStart, c.runLine);
        const GameRun verdict = RunGame("--headless --replay " + WriteFile("changed.replay", changed).string());
        EXPECT_EQ(verdict.status, 1) << c.runLine << "\n" << verdict.output;
        EXPECT_NE(verdict.output.find(c.message), std::string::npos) << c.runLine << "\n" << verdict.output;
        EXPECT_EQ(verdict.output.find("ended as the recording did"), std::string::npos) << verdict.output;
    }
}

// A replay is read as it plays: one far larger than the memory the game may use still plays
// to its end (the whole text in memory needed several times the file).
TEST_F(Replays, AReplayLargerThanTheMemoryLimitAllowsStreamsToItsEnd) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer maps far more than any data limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer maps far more than any data limit";
#endif
#endif
    if (std::system("command -v prlimit >/dev/null 2>&1") != 0) GTEST_SKIP() << "prlimit is not installed";
    const fs::path small = m_dir / "small.replay";
    ASSERT_EQ(RunGame("--headless --frames 10 --seed 1 " + DataDir() + " --record " + small.string()).status, 0);
    const std::string text = ReadFileText(small);
    std::ofstream big(m_dir / "big.replay", std::ios::binary);
    big << HeaderOf(text);
    // 48 MB of moves of a finger that is not down, 2,000 to a frame.
    constexpr long long kLines = 2'400'000;
    for (long long i = 0; i < kLines; ++i) big << i / 2000 << " move " << 100 + i % 800 << " 700 3\n";
    big << "end " << kLines / 2000 + 1 << " -\n";
    big.close();
    const GameRun replayed = RunGame("--headless --replay " + (m_dir / "big.replay").string(), "prlimit --data=125829120 ");
    EXPECT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("replay: played to its end"), std::string::npos) << replayed.output;
}

// A killed game's replay is brought up to date every second and at every run's end, whole
// lines at a time: it plays up to its last moments and stops there with a clear line.
TEST_F(Replays, AKilledSessionsReplayEndsAtALineAndPlaysUpToItsLastSecond) {
    const fs::path replay = m_dir / "killed.replay";
    blockshot::test::GameProcess game({"--headless", "--autoplay", "--frames", "100000000", "--seed", "2", "--data-dir",
                                       (m_dir / "data").string(), "--record", replay.string()},
                                      (m_dir / "output.txt").string());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::error_code ec;
    while ((!fs::exists(replay, ec) || fs::file_size(replay, ec) < 20000) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    game.Signal(SIGKILL);
    int status = 0;
    ASSERT_TRUE(game.Wait(30.0, status));
    const std::string text = ReadFileText(replay);
    ASSERT_GE(text.size(), 20000u);
    EXPECT_EQ(text.back(), '\n') << "whole lines only: ..." << text.substr(text.size() - 80);
    const GameRun replayed = RunGame("--headless --replay " + replay.string());
    EXPECT_EQ(replayed.status, 1) << replayed.output;
    EXPECT_NE(replayed.output.find("the recording stops without its end mark"), std::string::npos) << replayed.output;
}

// A stop signal ends a replay at the end of the frame it comes in, however long the replay is
// and however busy its frames: each frame's work is bounded.
TEST_F(Replays, AStopSignalEndsALongBusyReplayAtItsFrame) {
    const fs::path small = m_dir / "small.replay";
    ASSERT_EQ(RunGame("--headless --frames 10 --seed 1 " + DataDir() + " --record " + small.string()).status, 0);
    const std::string text = ReadFileText(small);
    std::ofstream busy(m_dir / "busy.replay", std::ios::binary);
    busy << HeaderOf(text);
    // A fresh pointer pressed and lifted over and over, a frame full of them, for 300 frames.
    for (int frame = 0; frame < 300; ++frame) {
        for (int i = 0; i < 2000; ++i) {
            const int id = frame * 2000 + i;
            busy << frame << " down 540 300 " << id << "\n" << frame << " up 540 300 " << id << "\n";
        }
    }
    busy << "end " << engine::ReplayReader::kMaxFrames << " -\n";
    busy.close();
    const fs::path output = m_dir / "output.txt";
    blockshot::test::GameProcess game({"--headless", "--replay", (m_dir / "busy.replay").string()}, output.string());
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    game.Signal(SIGTERM);
    int status = 0;
    ASSERT_TRUE(game.Wait(60.0, status)) << "still playing after the signal";
    const std::string out = ReadFileText(output);
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_NE(out.find("replay: stopped at frame "), std::string::npos) << out;
}

}  // namespace
