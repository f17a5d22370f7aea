// The game binary as a player or a QA script meets it: arguments, exit codes, scripts,
// autoplay, screenshots and the save file it leaves.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.h"

using blockshot::test::GameRun;
using blockshot::test::NumbersAfter;
using blockshot::test::RunGame;

namespace {

namespace fs = std::filesystem;

// Gives each test a private folder for its scripts, screenshots and game data. The tests launch
// the real binary against it and judge the exit status, the output and the files left behind. The
// data folder inside does not exist until something creates it, so a test's first launch starts
// without a save, while later launches in that test share whatever the earlier ones left.
class GameBinary : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name together keep tests that run at the same time apart.
        m_dir = fs::temp_directory_path() / ("blockshot-e2e-" + std::to_string(::getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a folder left by an interrupted run is cleared
        // before use.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    // GoogleTest calls this after a failed ASSERT too, so the folder goes away however the test
    // ended.
    void TearDown() override { fs::remove_all(m_dir); }

    // Returns the option together with its value, ready to be joined into a command line. Callers
    // add the spaces around it.
    std::string DataDir() const { return "--data-dir " + (m_dir / "data").string(); }
    fs::path WriteFile(const std::string& name, const std::string& text) const {
        const fs::path file = m_dir / name;
        fs::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before a launch reads it.
        std::ofstream(file) << text;
        return file;
    }

    fs::path m_dir;
};

TEST_F(GameBinary, BadArgumentsPrintTheUsageAndExitWithTwo) {
    // The cases cover an unknown option, a missing value, a negative seed, a size without a
    // height, a thirteenth month, and a replay combined with a seed. A bare --headless is refused
    // as well, although it is accepted elsewhere here along with --frames, --script or --autoplay.
    for (const char* args : {"--bogus", "--seed", "--seed -3", "--screen 10x", "--date 2026-13-01", "--headless",
                             "--replay r.replay --seed 3", "--record"}) {
        const GameRun run = RunGame(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.output.find("usage: blockshot"), std::string::npos) << args << "\n" << run.output;
    }
}

TEST_F(GameBinary, MissingAssetsOrABrokenTableStopWithOneMessage) {
    const GameRun missing = RunGame("--headless --frames 1 --assets " + (m_dir / "nowhere").string());
    // Status 1 marks a failure to start, as distinct from the 2 that a bad command line gives.
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("no game assets"), std::string::npos) << missing.output;

    // The real assets, but an enemy table whose second row lacks its "count".
    const fs::path assets = m_dir / "assets";
    fs::create_directories(assets / "Data");
    // Only the Data folder is real, because one table in it is replaced. The other asset folders
    // are linked, which saves copying them.
    for (const char* folder : {"Sprites", "Sound", "Fonts", "Prefabs", "PrefabUI", "Scenes"}) {
        fs::create_directory_symlink(fs::path(BLOCKSHOT_TEST_ASSETS) / folder, assets / folder);
    }
    // These tables are copied intact, so that the enemy table is the only thing the game can
    // object to.
    for (const char* table : {"Attribute.xml", "Suit.xml"}) {
        fs::copy_file(fs::path(BLOCKSHOT_TEST_ASSETS) / "Data" / table, assets / "Data" / table);
    }
    std::ofstream(assets / "Data" / "Enemy.xml")
        << "<Enemy><Row id=\"0\" col=\"5\" width=\"180\" height=\"180\" count=\"1,1,1,1,1\"/>"
           "<Row id=\"1\" col=\"5\" width=\"180\" height=\"180\"/></Enemy>";
    const GameRun broken = RunGame("--headless --frames 1 " + DataDir() + " --assets " + assets.string());
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.output.find("Data/Enemy"), std::string::npos) << broken.output;
    // The message counts rows from 1, so the row with id 1 is reported as row 2.
    EXPECT_NE(broken.output.find("row 2"), std::string::npos) << broken.output;
    EXPECT_NE(broken.output.find("count"), std::string::npos) << broken.output;
}

TEST_F(GameBinary, ScriptPressesButtonsPrintsNodesAndTakesScreenshots) {
    const fs::path shot = m_dir / "run.png";
    // The menu button is printed before the click and the menu after it, so the output shows the
    // screen changing from the menu to the run.
    const fs::path script = WriteFile("play.txt",
                                      "# start a run and look at it\n"
                                      "print UIMainPanel/Game\n"
                                      "click UIMainPanel/Game\n"
                                      "wait 1.5\n"
                                      "drag -120\n"
                                      "print UIMainPanel\n"
                                      "print UIGamePanel/Game/Player\n"
                                      "screenshot " + shot.string() + "\n");
    const GameRun run = RunGame("--headless --seed 5 --date 2026-06-01 " + DataDir() + " --script " + script.string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("UIMainPanel/Game = active"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("UIMainPanel = inactive"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("UIGamePanel/Game/Player = active"), std::string::npos) << run.output;
    std::ifstream png(shot, std::ios::binary);
    char magic[8] = {};
    png.read(magic, 8);
    // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset of 1.
    // If no picture was written, the array stays zero and the comparison fails.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

// A first-ever run played to its death: the fresh menu shows no records of runs never
// played, and the run beats no best, so neither the end card nor the menu calls it one.
TEST_F(GameBinary, AFirstEverRunIsNotCalledANewBest) {
    // The wait of 40 seconds is there to let the run end by itself with this seed. The click on
    // the end panel's button then returns to the menu, where the records are printed a second
    // time.
    const fs::path script = WriteFile("first.txt",
                                      "wait 0.1\nprint UIMainPanel/Scores\nclick UIMainPanel/Game\nwait 40\n"
                                      "print UIEndPanel/Panel/NewBest\nclick UIEndPanel/Panel/Main\nwait 1\n"
                                      "print UIMainPanel/NewBest\nprint UIMainPanel/Scores\n");
    const GameRun run = RunGame("--headless --seed 5 --date 2026-06-01 " + DataDir() + " --script " + script.string());
    ASSERT_EQ(run.status, 0) << run.output;
    // The newline straight after the equals sign means the label is active but its text is empty.
    EXPECT_NE(run.output.find("UIMainPanel/Scores = \n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("UIEndPanel/Panel/NewBest = inactive"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("UIMainPanel/NewBest = inactive"), std::string::npos) << run.output;
    const std::vector<double> scores = NumbersAfter(run.output, "run scores:");
    // Exactly one run must be reported, because scores[0] is used below as the best score the menu
    // should show: a score of 75 is looked for as "BEST 75".
    ASSERT_EQ(scores.size(), 1u) << run.output;
    EXPECT_NE(run.output.find("UIMainPanel/Scores = BEST " + std::to_string(static_cast<int>(scores[0]))), std::string::npos)
        << run.output;
}

TEST_F(GameBinary, AOneShotScreenshotShowsTheFrameAsEveryLaterDrawOfItDoes) {
    // The same run, drawn only for the screenshot, then drawn every frame before it.
    const std::string run = "--headless --autoplay --seed 3 --date 2026-06-01 --frames 300 ";
    const fs::path once = m_dir / "once.png";
    const fs::path everyFrame = m_dir / "every-frame.png";
    ASSERT_EQ(RunGame(run + "--data-dir " + (m_dir / "a").string() + " --screenshot " + once.string()).status, 0);
    ASSERT_EQ(RunGame(run + "--render --data-dir " + (m_dir / "b").string() + " --screenshot " + everyFrame.string()).status, 0);
    // A file that cannot be opened reads as an empty string, which is why one picture is checked
    // for content first: two missing files would otherwise compare equal.
    const auto bytes = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    ASSERT_FALSE(bytes(once).empty());
    // Compared inside EXPECT_TRUE so that a failure does not print two whole pictures of binary
    // data.
    EXPECT_TRUE(bytes(once) == bytes(everyFrame)) << "the first draw of each sprite size must be baked like the later ones";
}

TEST_F(GameBinary, AScriptStopsAtItsFirstBadLineWithTheLineNumber) {
    const fs::path unknown = WriteFile("unknown.txt", "wait 0.1\n\njump 3\n");
    GameRun run = RunGame("--headless " + DataDir() + " --script " + unknown.string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("unknown.txt:3: unknown command 'jump'"), std::string::npos) << run.output;

    // Here the command itself is well formed and the node it names is what does not exist. The
    // message gives the line in the same way.
    const fs::path missing = WriteFile("missing.txt", "wait 0.1\nclick UIMainPanel/Nothing\n");
    run = RunGame("--headless " + DataDir() + " --script " + missing.string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("missing.txt:2: no node 'UIMainPanel/Nothing'"), std::string::npos) << run.output;
}

TEST_F(GameBinary, ScriptKeysDriveTheDesktopControls) {
    // Enter plays, a held Escape pauses once, P resumes, Escape from the pause's Main menu
    // asks whether to quit, Return there quits before the last line runs.
    const fs::path script = WriteFile("keys.txt",
                                      "key Return\nwait 0.5\nkey Escape 0.5\nprint PauseOverlay\nkey P\nprint PauseOverlay\n"
                                      "key Escape\nclick PauseOverlay/Main\nwait 0.5\nkey Escape\nprint QuitDialog\nkey Return\n"
                                      "wait 1\nprint UIMainPanel\n");
    const GameRun run = RunGame("--headless " + DataDir() + " --script " + script.string());
    ASSERT_EQ(run.status, 0) << run.output;
    // Matched as one unbroken piece, so the order counts and nothing may be printed in between. If
    // the held Escape acted more than once, the first line could read inactive.
    const std::string expected = "PauseOverlay = active\nPauseOverlay = inactive\nQuitDialog = active\n";
    EXPECT_NE(run.output.find(expected), std::string::npos) << run.output;
    // The script's last line would print the menu's state. Its absence, along with status 0, shows
    // that Return in the dialog ended the game during the final wait.
    EXPECT_EQ(run.output.find("UIMainPanel = "), std::string::npos) << "the game had quit";
    EXPECT_TRUE(fs::exists(m_dir / "data" / "settings.json"));

    // An unknown key name, no name at all, and a negative holding time. Each stands on the
    // script's first line, so each message must carry line number 1.
    for (const char* bad : {"key Bogus\n", "key\n", "key Right -1\n"}) {
        const fs::path file = WriteFile("bad.txt", bad);
        const GameRun failed = RunGame("--headless " + DataDir() + " --script " + file.string());
        EXPECT_EQ(failed.status, 1) << bad;
        EXPECT_NE(failed.output.find("bad.txt:1: "), std::string::npos) << failed.output;
    }
}

TEST_F(GameBinary, QuittingFromTheMenuIsQuietInAWindowAndHeadless) {
    const fs::path script = WriteFile("quit.txt", "wait 0.2\nclick UIMainPanel/Quit\nwait 5\n");
    for (const char* mode : {"", "--headless "}) {
        // SDL's dummy driver lets the windowed launch run on a machine without a display. The
        // headless launch gets the same setting and reuses the data folder of the first.
        const GameRun run = RunGame(std::string(mode) + DataDir() + " --script " + script.string(), "SDL_VIDEODRIVER=dummy");
        EXPECT_EQ(run.status, 0) << mode << run.output;
        EXPECT_EQ(run.output.find("blockshot: \n"), std::string::npos) << "an empty error line: " << run.output;
        // An empty mode string is the windowed launch, and only that one must print nothing at
        // all. Headless output is checked just for the empty error line.
        if (*mode == '\0') {
            EXPECT_EQ(run.output, "") << "a player's window quits without a word";
        }
    }
}

TEST_F(GameBinary, AnAdDecisionBeforeTheFirstRequestWaitsForIt) {
    // The first video is asked for as the game starts, after the script's first line runs.
    const fs::path script = WriteFile("ad.txt", "ad fail\nwait 2\n");
    const GameRun run = RunGame("--headless " + DataDir() + " --script " + script.string());
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream log(m_dir / "data" / "blockshot.log");
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("rewarded video: the load failed"), std::string::npos) << "the first request failed: " << text;
}

// The PNG's size from its header (IHDR: width and height, big-endian, at bytes 16 and 20).
std::array<int, 2> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Zeroed at the start, so a missing file yields a size of 0 by 0, and unsigned, so that a byte
    // above 127 does not turn negative when shifted.
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    // Joins four bytes with the highest first: 0, 0, 2, 28 gives 2 * 256 + 28 = 540.
    auto word = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
    return {word(16), word(20)};
}

TEST_F(GameBinary, F12SavesTheFrameAndSaysWhereForASecond) {
    // The two presses follow each other with no wait between them, so their file names must differ
    // even within the same second. The wait of 1.1 seconds outlasts the notice before its state is
    // printed again.
    const fs::path script = WriteFile("shot.txt",
                                      "wait 0.2\nkey F12\nkey F12\nprint ScreenshotNotice/Headline\nprint ScreenshotNotice/Detail\n"
                                      "wait 1.1\nprint ScreenshotNotice\n");
    // Without a pictures folder named in the environment, the screenshots go into the data folder,
    // where the test can count them.
    const GameRun run = RunGame("--headless --screen 540x960 " + DataDir() + " --script " + script.string(), "env -u XDG_PICTURES_DIR");
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<fs::path> shots;
    for (const auto& entry : fs::directory_iterator(m_dir / "data" / "screenshots")) shots.push_back(entry.path());
    ASSERT_EQ(shots.size(), 2u) << "one picture a press, none written over";
    for (const fs::path& shot : shots) {
        EXPECT_EQ(shot.filename().string().rfind("blockshot-", 0), 0u) << shot;
        // The inner parentheses keep the comma in the template arguments from splitting the
        // macro's argument.
        EXPECT_EQ(PngSize(shot), (std::array<int, 2>{540, 960})) << "the logical frame";
    }
    EXPECT_NE(run.output.find("ScreenshotNotice/Headline = SCREENSHOT SAVED\n"), std::string::npos) << run.output;
    // Only the start of the path is matched, since the rest of the file name varies from one
    // picture to the next.
    EXPECT_NE(run.output.find("ScreenshotNotice/Detail = " + (m_dir / "data" / "screenshots").string() + "/blockshot-"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("ScreenshotNotice = inactive"), std::string::npos) << "gone after a second: " << run.output;

    // A desktop that names a pictures folder gets them there.
    const fs::path pictures = m_dir / "Pictures";
    const fs::path once = WriteFile("once.txt", "wait 0.2\nkey F12\nwait 0.1\n");
    ASSERT_EQ(RunGame("--headless " + DataDir() + " --script " + once.string(), "XDG_PICTURES_DIR=" + pictures.string()).status, 0);
    EXPECT_FALSE(fs::is_empty(pictures / "Blockshot"));
}

TEST_F(GameBinary, HelpListsEveryKeyActionAsSettingsJsonNamesIt) {
    const GameRun run = RunGame("--help");
    ASSERT_EQ(run.status, 0);
    // The spaces around each entry are part of the check: the trailing one means the list of keys
    // ends there, so "Left, A, X" would not match "  left        Left, A ".
    for (const char* line : {"  back        Escape ", "  press       Return, Keypad Enter, Space ", "  screenshot  F12 ",
                             "  left        Left, A ", "settings.json's \"keys\""}) {
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    }
}

// Each button of the main screen takes the click at its own centre: none lies over another.
TEST_F(GameBinary, TheMainScreensButtonsAreEachHitWhereTheyAreDrawn) {
    // Each click is followed by a print of what that button should have changed, and Escape closes
    // the list or panel it opened before the next button is tried.
    const fs::path script = WriteFile("buttons.txt",
                                      "wait 0.2\nclick UIMainPanel/Settings\nwait 0.1\nprint UIMainPanel/Settings/Dropdown List\n"
                                      "key Escape\nclick UIMainPanel/Volume\nprint VolumePanel\nkey Escape\n"
                                      "click UIMainPanel/Mouse\nprint UIMainPanel/Mouse/Label\n");
    const GameRun run = RunGame("--headless " + DataDir() + " --script " + script.string());
    ASSERT_EQ(run.status, 0) << run.output;
    // One unbroken match requires the three effects in the order of the clicks, with no other
    // output between them.
    EXPECT_NE(run.output.find("UIMainPanel/Settings/Dropdown List = active\nVolumePanel = active\nUIMainPanel/Mouse/Label = MOUSE: FOLLOW\n"),
              std::string::npos)
        << run.output;
}

TEST_F(GameBinary, AutoplayPlaysRunsAndLeavesASaveTheToolReads) {
    // At 60 frames a second, 5400 frames are the 90 seconds of play that the message below speaks
    // of.
    const GameRun run = RunGame("--headless --autoplay --frames 5400 --seed 7 " + DataDir());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("runs finished"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("autoplay: 0 runs"), std::string::npos) << "a minute and a half ends at least one run";

    const std::string check = std::string(BLOCKSHOT_BIN_DIR) + "/savetool check " + (m_dir / "data" / "GameInfo.txt").string();
    // The save is read by a separate program, and a result of 0 from std::system means that it ran
    // and accepted the file.
    EXPECT_EQ(std::system(check.c_str()), 0);
}

}  // namespace

namespace {

// Both summaries read the one tally of banked runs: the runs' points add up to the bank,
// the points of a run's last frame and the run that reached the count included.
TEST_F(GameBinary, TheRunSummariesReportExactlyWhatWasBanked) {
    // The launch is bounded by the number of runs instead of by frames, and the data folder is
    // new, so the bank holds nothing from before these ten runs.
    const GameRun run = RunGame("--headless --autoplay --runs 10 --seed 17 --date 2026-06-01 " + DataDir());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<double> scores = blockshot::test::NumbersAfter(run.output, "run scores: ");
    ASSERT_EQ(scores.size(), 10u) << run.output;
    // The two lists are printed under different headings and must match score for score, in the
    // same order.
    EXPECT_EQ(blockshot::test::NumbersAfter(run.output, "runs finished, scores "), scores) << run.output;
    EXPECT_NE(run.output.find("autoplay: 10 runs finished"), std::string::npos) << run.output;
    double sum = 0.0;
    for (const double score : scores) sum += score;
    // The sum is cast to a whole number so that it is written without decimals, as the output has
    // it. A point lost or counted twice in any run would make the two totals differ.
    const std::string banked = "banked totals: " + std::to_string(static_cast<long long>(sum)) + " to spend";
    EXPECT_NE(run.output.find(banked), std::string::npos) << run.output;
}

}  // namespace
