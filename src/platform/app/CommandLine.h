#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/app/render/RendererChoice.h"
#include "platform/device/Device.h"
#include "platform/scene/Math.h"

namespace engine {

// What the player (or a test script) asked for on the command line.
struct LaunchOptions {
    enum class WindowMode { Default, Windowed, Fullscreen };
    WindowMode windowMode = WindowMode::Default;
    std::optional<Vector2> windowSize;
    Vector2 screenSize{1080.0f, 1920.0f};
    std::string dataDir;  // empty: the platform's app data folder
    std::string assetsDir;  // empty: ../assets beside the binary
    std::uint32_t seed = 0;
    bool seedGiven = false;
    std::optional<Date> date;
    bool headless = false;
    long long frames = -1;  // -1: until the window closes (headless: required)
    bool render = false;    // headless: draw every frame, as a window would (profiling, benchmarks)
    RendererPreference renderer = RendererPreference::Auto;
    std::string screenshot;
    bool autoplay = false;
    std::string script;
    bool verbose = false;  // the log on stderr too, not only in the log file
    long long runs = -1;  // with autoplay: stop after this many runs
    std::string record;  // also write this launch's replay here
    std::string replay;  // play this recording instead of a player
    bool daily = false;       // play the day's challenge
    std::optional<Date> day;  // with daily: this day's, not today's (UTC)
    std::string board;        // the board's base URL; empty: the game's own setting, if any
};

// The parsed options, or an error message for the usage text.
struct ParseResult {
    std::optional<LaunchOptions> options;
    std::string error;
    bool helpRequested = false;
    bool versionRequested = false;
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// The help text: the options, then `gameHelp` (the game's own paragraphs: keys, files).
std::string UsageText(const std::string& program, const std::string& gameHelp = {});

}  // namespace engine
