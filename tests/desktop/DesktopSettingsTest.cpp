// The desktop's settings file and the move of an older build's data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/DataFolderMove.h"
#include "desktop/DesktopSettings.h"
#include "support/TempFolder.h"
#include "support/FileText.h"

namespace blockshot {
namespace {

namespace fs = std::filesystem;


TEST(DesktopSettings, RoundTripsEveryMember) {
    TempFolder folder;
    DesktopSettings s;
    s.RecordRun(1200.0f);
    s.RecordRun(300.0f);  // the last run, not the best
    s.window = DesktopSettings::WindowPlace{40, 60, 720, 1280};
    s.fullscreen = true;
    s.musicVolume = 0.25f;
    s.effectsVolume = 0.5f;
    s.followMouse = true;
    std::string problem;
    ASSERT_TRUE(s.Save(folder.path(), problem)) << problem;

    const DesktopSettings back = DesktopSettings::Load(folder.path(), problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(back.bestScore, 1200.0f);
    EXPECT_EQ(back.lastScore, 300.0f);
    ASSERT_TRUE(back.window.has_value());
    EXPECT_EQ(back.window->x, 40);
    EXPECT_EQ(back.window->y, 60);
    EXPECT_EQ(back.window->width, 720);
    EXPECT_EQ(back.window->height, 1280);
    EXPECT_TRUE(back.fullscreen);
    EXPECT_EQ(back.musicVolume, 0.25f);
    EXPECT_EQ(back.effectsVolume, 0.5f);
    EXPECT_TRUE(back.followMouse);
}

TEST(DesktopSettings, NoFileGivesTheDefaultsQuietly) {
    TempFolder folder;
    std::string problem = "stale";
    const DesktopSettings s = DesktopSettings::Load(folder.path(), problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(s.bestScore, 0.0f);
    EXPECT_FALSE(s.window.has_value());
    EXPECT_FALSE(s.followMouse);
    EXPECT_EQ(s.musicVolume, 1.0f);
}

TEST(DesktopSettings, ADamagedFileIsKeptAsideAndTheDefaultsUsed) {
    for (const char* text : {"{\"bestScore\": 10", "[1, 2]", "{\"bestScore\": \"lots\"}", "{\"fullscreen\": 1}",
                             "{\"lastScore\": -5}", "{\"window\": [1, 2]}", ""}) {
        TempFolder folder;
        folder.Write(DesktopSettings::kFileName, text);
        std::string problem;
        const DesktopSettings s = DesktopSettings::Load(folder.path(), problem);
        EXPECT_NE(problem.find("settings.json"), std::string::npos) << text;
        EXPECT_NE(problem.find("kept as"), std::string::npos) << problem;
        EXPECT_EQ(s.bestScore, 0.0f) << text;
        EXPECT_FALSE(s.fullscreen) << text;
        EXPECT_FALSE(fs::exists(folder.path() / DesktopSettings::kFileName)) << text;
        EXPECT_EQ(ReadFileText(folder.path() / "settings.json.damaged"), text) << "the player's file is kept as it was";
    }
}

TEST(DesktopSettings, OddButReadableValuesAreMadeSafe) {
    TempFolder folder;
    folder.Write(DesktopSettings::kFileName,
                 R"({"musicVolume": 7, "effectsVolume": -1, "window": {"x": 5, "y": 5, "width": 3, "height": 3}, "extra": 1})");
    std::string problem;
    const DesktopSettings s = DesktopSettings::Load(folder.path(), problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(s.musicVolume, 1.0f);
    EXPECT_EQ(s.effectsVolume, 0.0f);
    EXPECT_FALSE(s.window.has_value()) << "a 3 x 3 window is no place to play";
}

class DataFolderMoveTest : public testing::Test {
protected:
    fs::path Old() const { return m_home.path() / "Blockshot" / "Blockshot"; }
    fs::path New() const { return m_home.path() / "blockshot"; }
    TempFolder m_home;
};

TEST_F(DataFolderMoveTest, AnOldSaveAndItsFilesMoveOverAndTheOldFoldersGo) {
    m_home.Write("Blockshot/Blockshot/GameInfo.txt", "sealed save");
    m_home.Write("Blockshot/Blockshot/settings.json", "{}");
    const std::string line = DataFolderMove::Run(Old(), New());
    EXPECT_NE(line.find("moved the save"), std::string::npos) << line;
    EXPECT_EQ(ReadFileText(New() / "GameInfo.txt"), "sealed save");
    EXPECT_EQ(ReadFileText(New() / "settings.json"), "{}");
    EXPECT_FALSE(fs::exists(m_home.path() / "Blockshot"));
    EXPECT_EQ(DataFolderMove::Run(Old(), New()), "") << "the second start has nothing to move";
}

TEST_F(DataFolderMoveTest, ASaveInTheNewFolderWinsAndTheOldOneIsLeftAlone) {
    m_home.Write("Blockshot/Blockshot/GameInfo.txt", "old save");
    m_home.Write("blockshot/GameInfo.txt", "new save");
    const std::string line = DataFolderMove::Run(Old(), New());
    EXPECT_NE(line.find("older save stays"), std::string::npos) << line;
    EXPECT_EQ(ReadFileText(New() / "GameInfo.txt"), "new save");
    EXPECT_EQ(ReadFileText(Old() / "GameInfo.txt"), "old save");
}

TEST_F(DataFolderMoveTest, AFileAlreadyInTheNewFolderIsNotOverwritten) {
    m_home.Write("Blockshot/Blockshot/GameInfo.txt", "old save");
    m_home.Write("Blockshot/Blockshot/blockshot.log", "old log");
    m_home.Write("blockshot/blockshot.log", "new log");
    DataFolderMove::Run(Old(), New());
    EXPECT_EQ(ReadFileText(New() / "GameInfo.txt"), "old save");
    EXPECT_EQ(ReadFileText(New() / "blockshot.log"), "new log");
    EXPECT_EQ(ReadFileText(Old() / "blockshot.log"), "old log") << "what could not move stays where it was";
}

TEST_F(DataFolderMoveTest, NoOldSaveMeansNothingToDo) {
    m_home.Write("Blockshot/Blockshot/blockshot.log", "a log only");
    EXPECT_EQ(DataFolderMove::Run(Old(), New()), "");
    EXPECT_FALSE(fs::exists(New()));
}

TEST_F(DataFolderMoveTest, FoldersFollowTheDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string before = saved ? saved : "";
    setenv("XDG_DATA_HOME", m_home.path().c_str(), 1);
    EXPECT_EQ(DataFolderMove::OldFolder(), Old());
    EXPECT_EQ(DataFolderMove::NewFolder(), New());
    if (saved) {
        setenv("XDG_DATA_HOME", before.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
}  // namespace blockshot
