// The desktop's settings file and the move of an older build's data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include <SDL.h>

#include "desktop/DataFolderMove.h"
#include "desktop/DesktopSettings.h"
#include "desktop/KeyBindings.h"
#include "desktop/SettingsFile.h"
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
    s.board = "https://board.example/daily";
    s.boardCaFile = "/home/ana/board.crt";
    s.boardAnswerSeconds = 5;
    s.playerName = "Zoë";
    s.renderer = engine::RendererVerdict{"wayland wayland-0; monitor DP-1; gpus 0x1002:0x73bf/amdgpu", engine::RendererKind::Gpu};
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
    EXPECT_EQ(back.board, "https://board.example/daily");
    EXPECT_EQ(back.boardCaFile, "/home/ana/board.crt");
    EXPECT_EQ(back.boardAnswerSeconds, 5);
    EXPECT_EQ(back.playerName, "Zoë");
    EXPECT_EQ(back.renderer, s.renderer);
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

TEST(DesktopSettings, AnUnreadableFileIsKeptAsideWholeAndTheDefaultsUsed) {
    for (const char* text : {"{\"bestScore\": 10", "[1, 2]", "", "{\"bestScore\": 1e400}"}) {
        TempFolder folder;
        folder.Write(DesktopSettings::kFileName, text);
        std::string problem;
        const DesktopSettings s = DesktopSettings::Load(folder.path(), problem);
        EXPECT_NE(problem.find("settings.json"), std::string::npos) << text;
        EXPECT_NE(problem.find("kept as"), std::string::npos) << problem;
        EXPECT_EQ(s.bestScore, 0.0f) << text;
        EXPECT_FALSE(fs::exists(folder.path() / DesktopSettings::kFileName)) << text;
        EXPECT_EQ(ReadFileText(folder.path() / "settings.json.damaged"), text) << "the player's file is kept as it was";
    }
}

// A file with every member set to something other than its default, and one member at a
// time replaced by a bad value.
TEST(DesktopSettings, ABadMemberGetsItsDefaultAndEveryOtherMemberStays) {
    const nlohmann::json good = nlohmann::json::parse(R"({"bestScore": 900, "lastScore": 40, "fullscreen": true,
        "musicVolume": 0.5, "effectsVolume": 0.25, "followMouse": true,
        "window": {"x": 30, "y": 50, "width": 540, "height": 960},
        "board": "http://127.0.0.1:8080/", "playerName": "Ana",
        "boardCaFile": "board.crt", "boardAnswerSeconds": 20,
        "renderer": {"display": "x11 :0; monitor screen; gpus none", "kind": "software"}})");
    struct Case {
        const char* member;
        const char* bad;
    };
    for (const Case& c : {Case{"bestScore", "-5"}, Case{"bestScore", "\"lots\""}, Case{"bestScore", "1e39"},
                          Case{"lastScore", "-0.5"}, Case{"fullscreen", "1"}, Case{"musicVolume", "\"loud\""},
                          Case{"effectsVolume", "null"}, Case{"followMouse", "\"yes\""}, Case{"window", "[1, 2]"},
                          Case{"window", R"({"x": 1e30, "y": 50, "width": 540, "height": 960})"},
                          Case{"window", R"({"x": 30, "y": -3e9, "width": 540, "height": 960})"},
                          Case{"window", R"({"x": 30, "y": 50, "width": 1e300, "height": 960})"},
                          Case{"window", R"({"x": 30, "y": 50, "width": "wide", "height": 960})"},
                          Case{"board", "7"}, Case{"board", R"("board.example:8080")"},
                          Case{"board", R"("http://me:secret@board.example")"}, Case{"playerName", "null"},
                          Case{"playerName", R"("")"}, Case{"playerName", R"("a name far too long for it")"},
                          Case{"playerName", R"("Bo\u0007")"}, Case{"playerName", R"(" Ana")"},
                          Case{"boardCaFile", "true"}, Case{"boardAnswerSeconds", "0"},
                          Case{"boardAnswerSeconds", "2.5"}, Case{"boardAnswerSeconds", "1e12"},
                          Case{"boardAnswerSeconds", R"("90")"},
                          Case{"renderer", R"({"display": "x11 :0", "kind": "fast"})"},
                          Case{"renderer", R"({"display": 0, "kind": "gpu"})"}, Case{"renderer", R"({"kind": "gpu"})"},
                          Case{"renderer", R"("gpu")"}}) {
        const std::string label = std::string(c.member) + " = " + c.bad;
        nlohmann::json file = good;
        file[c.member] = nlohmann::json::parse(c.bad);
        TempFolder folder;
        folder.Write(DesktopSettings::kFileName, file.dump());
        std::string problem;
        const DesktopSettings s = DesktopSettings::Load(folder.path(), problem);
        EXPECT_NE(problem.find(std::string("\"") + c.member + "\" is not valid"), std::string::npos) << label << ": " << problem;
        EXPECT_EQ(ReadFileText(folder.path() / "settings.json.damaged"), file.dump()) << label;

        const DesktopSettings defaults;
        const std::string m = c.member;
        EXPECT_EQ(s.bestScore, m == "bestScore" ? defaults.bestScore : 900.0f) << label;
        EXPECT_EQ(s.lastScore, m == "lastScore" ? defaults.lastScore : 40.0f) << label;
        EXPECT_EQ(s.fullscreen, m == "fullscreen" ? defaults.fullscreen : true) << label;
        EXPECT_EQ(s.musicVolume, m == "musicVolume" ? defaults.musicVolume : 0.5f) << label;
        EXPECT_EQ(s.effectsVolume, m == "effectsVolume" ? defaults.effectsVolume : 0.25f) << label;
        EXPECT_EQ(s.followMouse, m == "followMouse" ? defaults.followMouse : true) << label;
        EXPECT_EQ(s.board, m == "board" ? defaults.board : "http://127.0.0.1:8080/") << label;
        EXPECT_EQ(s.playerName, m == "playerName" ? defaults.playerName : "Ana") << label;
        EXPECT_EQ(s.boardCaFile, m == "boardCaFile" ? defaults.boardCaFile : "board.crt") << label;
        EXPECT_EQ(s.boardAnswerSeconds, m == "boardAnswerSeconds" ? defaults.boardAnswerSeconds : 20) << label;
        EXPECT_EQ(s.window.has_value(), m != "window") << label;
        EXPECT_EQ(s.renderer.has_value(), m != "renderer") << label;

        // The mended file is on disk: the next start finds nothing wrong and the same values.
        const DesktopSettings again = DesktopSettings::Load(folder.path(), problem);
        EXPECT_EQ(problem, "") << label;
        EXPECT_EQ(again.bestScore, s.bestScore) << label;
        EXPECT_EQ(again.window.has_value(), s.window.has_value()) << label;
    }
}

// Each action's keys are one entry: a bad one falls back to that action's default keys and
// every good one stands.
TEST(DesktopSettings, EachKeyEntryIsCheckedOnItsOwn) {
    using Keys = std::vector<int>;
    struct Case {
        const char* keys;
        Keys back;
        Keys pause;
        bool good;
    };
    const Keys escape{SDLK_ESCAPE};
    const Keys p{SDLK_p};
    for (const Case& c : {Case{R"({"back": ["Backspace"], "pause": ["Pause", "P", "Pause"]})", {SDLK_BACKSPACE}, {SDLK_PAUSE, SDLK_p}, true},
                          Case{R"({"back": "Backspace"})", escape, p, false},
                          Case{R"({"back": ["Nope"], "pause": ["Pause"]})", escape, {SDLK_PAUSE}, false},
                          Case{R"({"back": []})", escape, p, false},
                          Case{R"({"back": [7]})", escape, p, false},
                          Case{R"({"pause": ["Escape"]})", escape, p, false},  // Escape is back's already
                          Case{R"({"jump": ["J"], "back": ["Backspace"]})", {SDLK_BACKSPACE}, p, false},
                          Case{"5", escape, p, false}}) {
        TempFolder folder;
        folder.Write(DesktopSettings::kFileName, std::string(R"({"bestScore": 70, "keys": )") + c.keys + "}");
        std::string problem;
        const DesktopSettings s = DesktopSettings::Load(folder.path(), problem);
        EXPECT_EQ(s.keys.KeysOf(KeyAction::Back), c.back) << c.keys;
        EXPECT_EQ(s.keys.KeysOf(KeyAction::Pause), c.pause) << c.keys;
        EXPECT_EQ(s.keys.KeysOf(KeyAction::Press), KeyBindings().KeysOf(KeyAction::Press)) << "untouched: " << c.keys;
        EXPECT_EQ(s.bestScore, 70.0f) << c.keys;
        EXPECT_EQ(problem.empty(), c.good) << c.keys << ": " << problem;
        if (!c.good) {
            EXPECT_NE(problem.find("\"keys\""), std::string::npos) << problem;
        }

        // The file now lists every action with the keys in force.
        const nlohmann::json written = nlohmann::json::parse(ReadFileText(folder.path() / DesktopSettings::kFileName));
        if (!c.good) {
            EXPECT_EQ(written.at("keys").size(), KeyBindings::kActionCount) << c.keys;
            EXPECT_EQ(written.at("keys").at("press"), (nlohmann::json{"Return", "Keypad Enter", "Space"}));
        }
        const DesktopSettings again = DesktopSettings::Load(folder.path(), problem);
        EXPECT_EQ(problem, "") << c.keys;
        EXPECT_EQ(again.keys.KeysOf(KeyAction::Back), c.back) << c.keys;
    }
}

TEST(DesktopSettings, EveryBadMemberIsNamedInOneLine) {
    TempFolder folder;
    folder.Write(DesktopSettings::kFileName, R"({"bestScore": -5, "lastScore": 12, "fullscreen": "no"})");
    std::string problem;
    const DesktopSettings s = DesktopSettings::Load(folder.path(), problem);
    EXPECT_NE(problem.find("\"bestScore\", \"fullscreen\" are not valid"), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
    EXPECT_EQ(s.lastScore, 12.0f);
}

TEST(DesktopSettings, DamagedCopiesAreNumberedAndNoneIsWrittenOver) {
    TempFolder folder;
    const char* texts[] = {"not json", R"({"bestScore": -1})", "[]"};
    for (const char* text : texts) {
        folder.Write(DesktopSettings::kFileName, text);
        std::string problem;
        DesktopSettings::Load(folder.path(), problem);
        EXPECT_NE(problem, "") << text;
    }
    EXPECT_EQ(ReadFileText(folder.path() / "settings.json.damaged"), texts[0]);
    EXPECT_EQ(ReadFileText(folder.path() / "settings.json.damaged.2"), texts[1]);
    EXPECT_EQ(ReadFileText(folder.path() / "settings.json.damaged.3"), texts[2]);
}

// The tree settings.json was written from until it was written straight into a kept text,
// member for member as it was then.
std::string OldSettingsText(const DesktopSettings& s) {
    using nlohmann::json;
    json root = json::object();
    root["bestScore"] = s.bestScore;
    root["lastScore"] = s.lastScore;
    root["fullscreen"] = s.fullscreen;
    root["musicVolume"] = s.musicVolume;
    root["effectsVolume"] = s.effectsVolume;
    root["followMouse"] = s.followMouse;
    root["hintShown"] = s.hintShown;
    if (s.window) root["window"] = {{"x", s.window->x}, {"y", s.window->y}, {"width", s.window->width}, {"height", s.window->height}};
    if (!s.board.empty()) root["board"] = s.board;
    if (!s.playerName.empty()) root["playerName"] = s.playerName;
    if (s.renderer) root["renderer"] = {{"display", s.renderer->display}, {"kind", engine::RendererKindName(s.renderer->kind)}};
    json keys = json::object();
    for (const KeyActionInfo& info : KeyBindings::Actions()) {
        json names = json::array();
        for (int key : s.keys.KeysOf(info.action)) names.push_back(SDL_GetKeyName(key));
        keys[info.name] = std::move(names);
    }
    root["keys"] = std::move(keys);
    return root.dump(2) + "\n";
}

TEST(DesktopSettings, TheFileHasTheBytesItHadWhenWrittenFromATree) {
    std::vector<DesktopSettings> table(1);  // a new player's
    DesktopSettings full;
    full.RecordRun(98765.4f);
    full.RecordRun(0.1f);
    full.window = DesktopSettings::WindowPlace{-1920, 0, 540, 960};
    full.fullscreen = true;
    full.musicVolume = 0.3f;
    full.effectsVolume = 0.0f;
    full.followMouse = true;
    full.hintShown = true;
    full.board = "https://board.example/daily?x=\"1\"";
    full.playerName = "Zoë 雪";
    full.renderer = engine::RendererVerdict{"x11 :0; monitor \"DP-1\"\tgpus 0x1002", engine::RendererKind::Software};
    ASSERT_TRUE(full.keys.Read(nlohmann::json::parse(R"({"mute": ["\\", "Keypad *"], "left": ["J"]})")));
    table.push_back(full);
    DesktopSettings huge;
    huge.RecordRun(3.4028235e38f);
    huge.renderer = engine::RendererVerdict{"", engine::RendererKind::Gpu};
    table.push_back(huge);

    for (const DesktopSettings& s : table) {
        TempFolder folder;
        std::string problem;
        ASSERT_TRUE(s.Save(folder.path(), problem)) << problem;
        EXPECT_EQ(ReadFileText(folder.path() / DesktopSettings::kFileName), OldSettingsText(s));
    }
}

// The shell keeps one: a write over the last one's text leaves nothing of it behind.
TEST(DesktopSettings, AKeptFileWritesEachTimeWhatIsSetNow) {
    TempFolder folder;
    SettingsFile file(folder.path());
    DesktopSettings s;
    s.playerName = "a much longer name";
    s.window = DesktopSettings::WindowPlace{1, 2, 300, 400};
    std::string problem;
    ASSERT_TRUE(file.Write(s, problem)) << problem;
    s.playerName.clear();
    s.window.reset();
    s.RecordRun(5.0f);
    ASSERT_TRUE(file.Write(s, problem)) << problem;
    EXPECT_EQ(ReadFileText(folder.path() / DesktopSettings::kFileName), OldSettingsText(s));
}

// A folder that is not there: the write says where and why, and the game goes on.
TEST(DesktopSettings, AWriteThatCannotHappenSaysWhere) {
    TempFolder folder;
    SettingsFile file(folder.path() / "gone");
    std::string problem;
    EXPECT_FALSE(file.Write(DesktopSettings{}, problem));
    EXPECT_NE(problem.find((folder.path() / "gone" / DesktopSettings::kFileName).string() + ": cannot create"), std::string::npos)
        << problem;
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
    const DataFolderMove::Result result = DataFolderMove::Run(Old(), New());
    EXPECT_EQ(result.outcome, DataFolderMove::Outcome::Moved);
    EXPECT_NE(result.line.find("moved the save"), std::string::npos) << result.line;
    EXPECT_EQ(ReadFileText(New() / "GameInfo.txt"), "sealed save");
    EXPECT_EQ(ReadFileText(New() / "settings.json"), "{}");
    EXPECT_FALSE(fs::exists(m_home.path() / "Blockshot"));
    EXPECT_EQ(DataFolderMove::Run(Old(), New()).outcome, DataFolderMove::Outcome::Nothing) << "the second start has nothing to move";
}

TEST_F(DataFolderMoveTest, ASaveInTheNewFolderWinsAndTheOldOneIsLeftAlone) {
    m_home.Write("Blockshot/Blockshot/GameInfo.txt", "old save");
    m_home.Write("blockshot/GameInfo.txt", "new save");
    const DataFolderMove::Result result = DataFolderMove::Run(Old(), New());
    EXPECT_EQ(result.outcome, DataFolderMove::Outcome::LeftAlone);
    EXPECT_NE(result.line.find("older save stays"), std::string::npos) << result.line;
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
    EXPECT_EQ(DataFolderMove::Run(Old(), New()).outcome, DataFolderMove::Outcome::Nothing);
    EXPECT_FALSE(fs::exists(New()));
    EXPECT_EQ(DataFolderMove::Run({}, New()).outcome, DataFolderMove::Outcome::Nothing) << "no data home, no old folder";
}

TEST_F(DataFolderMoveTest, ASaveThatCannotMoveStaysWholeInTheOldFolder) {
    m_home.Write("Blockshot/Blockshot/GameInfo.txt", "old save");
    m_home.Write("Blockshot/Blockshot/settings.json", "{}");
    const auto refuseTheSave = [](const fs::path& from, const fs::path& to, std::string& why) {
        if (from.filename() == "GameInfo.txt") {
            why = "No space left on device";
            return false;
        }
        fs::rename(from, to);
        return true;
    };
    const DataFolderMove::Result result = DataFolderMove::Run(Old(), New(), refuseTheSave);
    EXPECT_EQ(result.outcome, DataFolderMove::Outcome::Stuck);
    EXPECT_NE(result.line.find("No space left on device"), std::string::npos) << result.line;
    EXPECT_EQ(ReadFileText(Old() / "GameInfo.txt"), "old save");
    EXPECT_FALSE(fs::exists(New() / "GameInfo.txt"));
}

TEST_F(DataFolderMoveTest, ASaveOrFolderThatCannotBeReadIsNeverTakenForNoSave) {
    // A link to itself cannot be opened or looked through, even by root.
    fs::create_directories(Old());
    fs::create_symlink("GameInfo.txt", Old() / "GameInfo.txt");
    DataFolderMove::Result result = DataFolderMove::Run(Old(), New());
    EXPECT_EQ(result.outcome, DataFolderMove::Outcome::Unreadable) << result.line;
    EXPECT_FALSE(fs::exists(New() / "GameInfo.txt"));

    fs::remove_all(m_home.path() / "Blockshot");
    fs::create_directories(m_home.path() / "Blockshot");
    fs::create_directory_symlink("Blockshot", m_home.path() / "Blockshot" / "Blockshot");
    result = DataFolderMove::Run(Old(), New());
    EXPECT_EQ(result.outcome, DataFolderMove::Outcome::Unreadable) << result.line;
    EXPECT_NE(result.line.find(Old().string()), std::string::npos) << result.line;
}

TEST_F(DataFolderMoveTest, TheOldFolderFollowsTheDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string before = saved ? saved : "";
    setenv("XDG_DATA_HOME", m_home.path().c_str(), 1);
    EXPECT_EQ(DataFolderMove::OldFolder(), Old());
    if (saved) {
        setenv("XDG_DATA_HOME", before.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
}  // namespace blockshot
