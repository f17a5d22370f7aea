// What the game checks as it boots: a screen it cannot lay out, a launch with nowhere to show
// its window or nowhere to keep its save is refused in one line before anything starts; an
// older build's save is never hidden behind a fresh one; a damaged settings file is mended
// with a warning.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "GameProcess.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

using blockshot::test::GameRun;
using blockshot::test::RunGame;

namespace {

namespace fs = std::filesystem;

// Counts newline characters, so a result of 1 stands for one finished line: a message without its
// closing newline counts as 0, and one followed by a blank line as 2.
long Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// The rule is strict: the height must exceed the width. 1000x1000 and 4000x4000 fail by being
// square, 1081x1080 by one pixel, while 1080x1081 passes by one pixel.
TEST(Boot, AScreenThatIsNotPortraitIsRefusedInOneLine) {
    const TempFolder dir;
    const std::string data = " --data-dir " + (dir.path() / "data").string();
    for (const char* screen : {"1920x1080", "1000x1000", "4000x4000", "1081x1080"}) {
        const GameRun run = RunGame(std::string("--headless --frames 2 --screen ") + screen + data);
        EXPECT_EQ(run.status, 2) << screen;
        EXPECT_EQ(Lines(run.output), 1) << screen << "\n" << run.output;
        EXPECT_NE(run.output.find("--screen must be portrait"), std::string::npos) << screen << "\n" << run.output;
    }
    // The refused launches all name this one path, so a folder left by any of them shows here. The
    // check has to stand before the accepted launch below, which is given the same path.
    EXPECT_FALSE(fs::exists(dir.path() / "data"));
    EXPECT_EQ(RunGame("--headless --frames 2 --screen 1080x1081" + data).status, 0);
}

TEST(Boot, WithoutADisplayAWindowedLaunchSaysSoUnlessHeadless) {
    const TempFolder dir;
    const std::string data = " --data-dir " + (dir.path() / "data").string();
    // This goes in front of the game's command. The SDL driver variable is cleared as well as the
    // two display variables, since a driver forced by the environment the tests run in could stand
    // in for a real display.
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
    const GameRun windowed = RunGame("--frames 30" + data, noDisplay);
    EXPECT_EQ(windowed.status, 1) << windowed.output;
    EXPECT_EQ(Lines(windowed.output), 1) << windowed.output;
    EXPECT_NE(windowed.output.find("no display"), std::string::npos) << windowed.output;
    EXPECT_NE(windowed.output.find("--headless"), std::string::npos) << windowed.output;
    EXPECT_FALSE(fs::exists(dir.path() / "data")) << "nothing starts without a display";

    // The same environment and frame count again, with only --headless added, so the missing
    // display is shown to be what stopped the launch above.
    const GameRun headless = RunGame("--headless --frames 30" + data, noDisplay);
    EXPECT_EQ(headless.status, 0) << headless.output;
}

TEST(Boot, WithNoFolderToKeepTheSaveInTheGameSaysSoAndWritesNothing) {
    const TempFolder dir;
    // A plain file serves two purposes: no folder can be made beneath it, and it is the one entry
    // the temporary folder may hold after each launch.
    dir.Write("afile", "");
    // Starting inside the temporary folder makes the current folder one the test can list. The
    // trailing space lets a case append its own assignment, which env applies after the two
    // removals.
    const std::string in = "cd " + dir.path().string() + " && env -u HOME -u XDG_DATA_HOME ";
    // The cases in turn: neither variable set, a data home that is a regular file, a data home
    // under /proc where folders cannot be made, and a HOME there with no data home to override it.
    for (const std::string& prefix : {in, in + "XDG_DATA_HOME=" + (dir.path() / "afile").string(), in + "XDG_DATA_HOME=/proc/blockshot",
                                      in + "HOME=/proc/self"}) {
        const GameRun run = RunGame("--headless --frames 2", prefix);
        EXPECT_EQ(run.status, 1) << prefix << "\n" << run.output;
        EXPECT_EQ(Lines(run.output), 1) << prefix << "\n" << run.output;
        EXPECT_NE(run.output.find("--data-dir"), std::string::npos) << prefix << "\n" << run.output;
        // The distance from the first entry to the end iterator is the number of entries, and 1
        // means "afile" alone.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
            << prefix << ": nothing lands in the current folder";
    }
    // An explicit folder gets the same treatment as one taken from the environment: a path that is
    // a regular file ends the game with status 1 and one line.
    const GameRun file = RunGame("--headless --frames 2 --data-dir " + (dir.path() / "afile").string());
    EXPECT_EQ(file.status, 1) << file.output;
    EXPECT_EQ(Lines(file.output), 1) << file.output;
    // The way out.
    EXPECT_EQ(RunGame("--headless --frames 2 --data-dir " + (dir.path() / "data").string(), in).status, 0);
}

// An older build's folder: <home>/Blockshot/Blockshot, moved into <home>/blockshot at start.
class OlderDataFolder : public testing::Test {
protected:
    fs::path Old() const { return m_home.path() / "Blockshot" / "Blockshot"; }
    // Differs from the older folder's parent only in the case of its first letter, so the two are
    // separate folders only where file names are case-sensitive.
    fs::path New() const { return m_home.path() / "blockshot"; }
    // Passes no --data-dir, so the game has to choose its folder from the environment. HOME is
    // removed and the data home points at the fixture, which keeps the real account's save out of
    // the test.
    GameRun Run(const std::string& args) const {
        return RunGame(args, "env -u HOME XDG_DATA_HOME=" + m_home.path().string());
    }
    // A save the game wrote, so it reads as the player's progress.
    std::string MakeSave() const {
        // Plays in a folder of its own so that m_home stays as the test arranged it. The text is
        // read before that folder is destroyed on return. EXPECT is used because a fatal ASSERT
        // cannot appear in a function that returns a value.
        const TempFolder played;
        EXPECT_EQ(RunGame("--headless --frames 2 --data-dir " + played.path().string()).status, 0);
        return ReadFileText(played.path() / "GameInfo.txt");
    }
    TempFolder m_home;
};

TEST_F(OlderDataFolder, ASaveThatCannotBeReadStopsTheGameInsteadOfAFreshRecord) {
    fs::create_directories(Old());
    // The link's relative target is its own name, so opening it goes round in a loop and fails
    // whatever the permissions are.
    fs::create_symlink("GameInfo.txt", Old() / "GameInfo.txt");  // unreadable, even for root
    const GameRun run = Run("--headless --frames 2");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(Lines(run.output), 1) << run.output;
    EXPECT_NE(run.output.find(Old().string()), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--data-dir"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(New() / "GameInfo.txt")) << "no fresh record over the player's progress";
}

TEST_F(OlderDataFolder, ASaveThatCannotMoveIsPlayedWhereItIsWithANoticeOnScreen) {
    // The old folder on another file system, so the move must copy; a folder where the copy
    // would go makes the copy fail.
    const fs::path elsewhere = fs::path("/dev/shm") / ("blockshot-old-" + m_home.path().filename().string());
    struct stat tmpInfo {}, shmInfo {};
    // Equal device numbers mean one file system, where a plain rename would succeed and the copy
    // would not be needed, so the test is skipped.
    if (::stat(m_home.path().c_str(), &tmpInfo) != 0 || ::stat("/dev/shm", &shmInfo) != 0 || tmpInfo.st_dev == shmInfo.st_dev) {
        GTEST_SKIP() << "needs /dev/shm on a file system of its own";
    }
    const std::string save = MakeSave();
    fs::create_directories(elsewhere / "Blockshot");
    std::ofstream(elsewhere / "Blockshot" / "GameInfo.txt", std::ios::binary) << save;
    // Makes Old() resolve through the link: its first "Blockshot" leads to the other file system,
    // and the second is the folder made there above.
    fs::create_directory_symlink(elsewhere, m_home.path() / "Blockshot");
    // A folder cannot be opened as the file to copy into, and the entry inside it keeps a simple
    // remove from clearing it away.
    fs::create_directories(New() / "GameInfo.txt.moving" / "in the way");
    const TempFolder scriptDir;
    const fs::path script = scriptDir.Write("look.txt", "print SaveNotice/Panel/Title\nprint SaveNotice/Panel/Reason\n");

    const GameRun run = Run("--headless --script " + script.string());
    // This folder lies outside any TempFolder, so it is deleted by hand, ahead of the checks. They
    // need only the output and the new folder.
    fs::remove_all(elsewhere);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("blockshot: Your save stays in " + Old().string()), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("SaveNotice/Panel/Title = Your save could not be moved"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("SaveNotice/Panel/Reason = " + Old().string() + "\n"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(New() / "GameInfo.txt")) << "no fresh record over the player's progress";
}

TEST(Boot, ABadSettingsMemberIsAWarningAndTheOthersStay) {
    const TempFolder dir;
    const fs::path data = dir.path() / "data";
    // Two members are out of range, a negative best score and a window position of 1e30, while
    // lastScore is good and has to survive the repair.
    const std::string original = R"({"bestScore": -5, "lastScore": 30, "window": {"x": 1e30, "y": 0, "width": 540, "height": 960}})";
    dir.Write("data/settings.json", original);
    const GameRun run = RunGame("--headless --frames 2 --data-dir " + data.string());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string log = ReadFileText(data / "blockshot.log");
    // The quoted names are matched side by side, so the warning must list both bad members
    // together.
    const std::size_t at = log.find("\"bestScore\", \"window\" are not valid");
    ASSERT_NE(at, std::string::npos) << log;
    const std::size_t start = log.rfind('\n', at) + 1;  // npos + 1 is the first line
    // Takes the text from the start of the log line up to the match, so that WARN has to belong to
    // this message and not to some other line.
    const std::string line = log.substr(start, at - start);
    EXPECT_NE(line.find("WARN"), std::string::npos) << line;
    EXPECT_NE(ReadFileText(data / "settings.json").find("\"lastScore\": 30"), std::string::npos);
    // The player's file is kept byte for byte beside the mended one.
    EXPECT_EQ(ReadFileText(data / "settings.json.damaged"), original);
}

}  // namespace
