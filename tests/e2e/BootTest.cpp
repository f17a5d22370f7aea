// What the game checks as it boots: a screen it cannot lay out or a launch with nowhere to
// show its window is refused in one line before anything starts; a damaged settings file is
// mended with a warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "GameProcess.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

using blockshot::test::GameRun;
using blockshot::test::RunGame;

namespace {

namespace fs = std::filesystem;

long Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

TEST(Boot, AScreenThatIsNotPortraitIsRefusedInOneLine) {
    const TempFolder dir;
    const std::string data = " --data-dir " + (dir.path() / "data").string();
    for (const char* screen : {"1920x1080", "1000x1000", "4000x4000", "1081x1080"}) {
        const GameRun run = RunGame(std::string("--headless --frames 2 --screen ") + screen + data);
        EXPECT_EQ(run.status, 2) << screen;
        EXPECT_EQ(Lines(run.output), 1) << screen << "\n" << run.output;
        EXPECT_NE(run.output.find("--screen must be portrait"), std::string::npos) << screen << "\n" << run.output;
    }
    EXPECT_FALSE(fs::exists(dir.path() / "data"));
    EXPECT_EQ(RunGame("--headless --frames 2 --screen 1080x1081" + data).status, 0);
}

TEST(Boot, WithoutADisplayAWindowedLaunchSaysSoUnlessHeadless) {
    const TempFolder dir;
    const std::string data = " --data-dir " + (dir.path() / "data").string();
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
    const GameRun windowed = RunGame("--frames 30" + data, noDisplay);
    EXPECT_EQ(windowed.status, 1) << windowed.output;
    EXPECT_EQ(Lines(windowed.output), 1) << windowed.output;
    EXPECT_NE(windowed.output.find("no display"), std::string::npos) << windowed.output;
    EXPECT_NE(windowed.output.find("--headless"), std::string::npos) << windowed.output;
    EXPECT_FALSE(fs::exists(dir.path() / "data")) << "nothing starts without a display";

    const GameRun headless = RunGame("--headless --frames 30" + data, noDisplay);
    EXPECT_EQ(headless.status, 0) << headless.output;
}

TEST(Boot, ABadSettingsMemberIsAWarningAndTheOthersStay) {
    const TempFolder dir;
    const fs::path data = dir.path() / "data";
    const std::string original = R"({"bestScore": -5, "lastScore": 30, "window": {"x": 1e30, "y": 0, "width": 540, "height": 960}})";
    dir.Write("data/settings.json", original);
    const GameRun run = RunGame("--headless --frames 2 --data-dir " + data.string());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string log = ReadFileText(data / "blockshot.log");
    const std::size_t at = log.find("\"bestScore\", \"window\" are not valid");
    ASSERT_NE(at, std::string::npos) << log;
    const std::size_t start = log.rfind('\n', at) + 1;  // npos + 1 is the first line
    const std::string line = log.substr(start, at - start);
    EXPECT_NE(line.find("WARN"), std::string::npos) << line;
    EXPECT_NE(ReadFileText(data / "settings.json").find("\"lastScore\": 30"), std::string::npos);
    EXPECT_EQ(ReadFileText(data / "settings.json.damaged"), original);
}

}  // namespace
