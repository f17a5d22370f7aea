// What the game refuses before it starts anything: a screen it cannot lay out, a launch with
// nowhere to show its window. Each says so in one line and touches no data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "GameProcess.h"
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

}  // namespace
