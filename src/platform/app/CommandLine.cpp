#include "platform/app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace engine {

namespace {

bool ParseInt(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseSize(const std::string& text, Vector2& out) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long long w = 0;
    long long h = 0;
    if (!ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h)) return false;
    if (w < 100 || h < 100 || w > 16384 || h > 16384) return false;
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

bool ParseDate(const std::string& text, Date& out) {
    long long y = 0;
    long long m = 0;
    long long d = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    if (!ParseInt(text.substr(0, 4), y) || !ParseInt(text.substr(5, 2), m) || !ParseInt(text.substr(8, 2), d)) return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (m < 1 || m > 12 || d < 1 || d > kDays[m - 1] + (m == 2 && leap ? 1 : 0)) return false;
    out = Date{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
    return true;
}

// "--name=value" is the same as "--name value", as players expect from other programs.
std::vector<std::string> SplitInlineValues(const std::vector<std::string>& args) {
    std::vector<std::string> split;
    split.reserve(args.size());
    for (const std::string& a : args) {
        const std::size_t eq = a.find('=');
        if (a.rfind("--", 0) == 0 && eq != std::string::npos) {
            split.push_back(a.substr(0, eq));
            split.push_back(a.substr(eq + 1));
        } else {
            split.push_back(a);
        }
    }
    return split;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& rawArgs) {
    const std::vector<std::string> args = SplitInlineValues(rawArgs);
    ParseResult result;
    LaunchOptions o;
    bool screenGiven = false;  // a replay brings its own screen
    auto fail = [&result](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            result.helpRequested = true;
            return result;
        } else if (a == "--version") {
            result.versionRequested = true;
            return result;
        } else if (a == "--verbose" || a == "-v") {
            o.verbose = true;
        } else if (a == "--windowed") {
            o.windowMode = LaunchOptions::WindowMode::Windowed;
        } else if (a == "--fullscreen") {
            o.windowMode = LaunchOptions::WindowMode::Fullscreen;
        } else if (a == "--window") {
            Vector2 s;
            if (!value(v) || !ParseSize(v, s)) return fail("--window needs WIDTHxHEIGHT, e.g. 540x960");
            o.windowSize = s;
        } else if (a == "--screen") {
            Vector2 s;
            if (!value(v) || !ParseSize(v, s)) return fail("--screen needs WIDTHxHEIGHT, e.g. 1080x1920");
            o.screenSize = s;
            screenGiven = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (a == "--assets") {
            if (!value(o.assetsDir) || o.assetsDir.empty()) return fail("--assets needs a folder");
        } else if (a == "--seed") {
            long long n = 0;
            if (!value(v) || !ParseInt(v, n) || n < 0 || n > 0xFFFFFFFFLL) return fail("--seed needs a whole number from 0 to 4294967295");
            o.seed = static_cast<std::uint32_t>(n);
            o.seedGiven = true;
        } else if (a == "--date") {
            Date d;
            if (!value(v) || !ParseDate(v, d)) return fail("--date needs YYYY-MM-DD");
            o.date = d;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v) || !ParseInt(v, n) || n < 0) return fail("--frames needs a whole number of frames");
            o.frames = n;
        } else if (a == "--render") {
            o.render = true;
        } else if (a == "--renderer") {
            const auto preference = value(v) ? ParseRendererPreference(v) : std::nullopt;
            if (!preference) return fail("--renderer needs auto, software or gpu");
            o.renderer = *preference;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty()) return fail("--screenshot needs a file name");
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--script") {
            if (!value(o.script) || o.script.empty()) return fail("--script needs a file");
        } else if (a == "--runs") {
            long long n = 0;
            if (!value(v) || !ParseInt(v, n) || n < 1) return fail("--runs needs a whole number of runs, 1 or more");
            o.runs = n;
        } else if (a == "--record") {
            if (!value(o.record) || o.record.empty()) return fail("--record needs a file");
        } else if (a == "--replay") {
            if (!value(o.replay) || o.replay.empty()) return fail("--replay needs a file");
        } else if (a == "--daily") {
            o.daily = true;
        } else if (a == "--day") {
            Date d;
            if (!value(v) || !ParseDate(v, d)) return fail("--day needs YYYY-MM-DD");
            o.day = d;
        } else if (a == "--board") {
            if (!value(o.board) || o.board.empty()) return fail("--board needs the board's address, e.g. http://127.0.0.1:8080/");
        } else {
            return fail("unknown argument '" + a + "'");
        }
    }
    if (!o.replay.empty()) {
        // The recording says how the run began and what happened in it.
        const bool mixed = o.seedGiven || o.date || !o.dataDir.empty() || o.autoplay || !o.script.empty() ||
                           !o.record.empty() || o.frames >= 0 || screenGiven;
        if (mixed) {
            return fail("--replay takes the run from its file: no --seed, --date, --screen, --data-dir, --frames, "
                        "--autoplay, --script or --record with it");
        }
    }
    if (o.day && !o.daily) return fail("--day is for --daily: it picks the day whose challenge is played");
    if (o.daily && (o.seedGiven || o.date || screenGiven || !o.replay.empty() || !o.record.empty() || o.runs > 0)) {
        return fail("--daily plays the day's own start: no --seed, --date, --screen, --replay, --record or --runs with it");
    }
    if (o.runs > 0 && !o.autoplay) return fail("--runs is for --autoplay: the built-in player stops after that many runs");
    if (o.headless && o.frames < 0 && o.script.empty() && o.replay.empty() && o.runs < 0 && !o.daily) {
        return fail("--headless needs --frames N (or --autoplay --runs N, a --script or a --replay)");
    }
    if (o.render && !o.headless) return fail("--render is for --headless runs (a window draws every frame anyway)");
    result.options = std::move(o);
    return result;
}

std::string UsageText(const std::string& program, const std::string& gameHelp) {
    return "usage: " + program + " [OPTION]...\n"
           "\n"
           "Options (--name=value works too):\n"
           "  --windowed | --fullscreen   window mode (default: as last time)\n"
           "  --window WxH                window size in pixels, e.g. 540x960\n"
           "  --screen WxH                the phone's logical screen, portrait (default 1080x1920)\n"
           "  --data-dir DIR              where the save, settings and log live\n"
           "  --assets DIR                where the game's data is (default: found beside the program)\n"
           "  --seed N                    seed of the random source, for repeatable runs\n"
           "  --date YYYY-MM-DD           pretend today is that date\n"
           "  --headless --frames N       play N frames without a window (60 a second of game time)\n"
           "  --render                    with --headless: draw every frame too (profiling)\n"
           "  --screenshot FILE           write the last frame as a PNG\n"
           "  --autoplay                  a simple built-in player plays by itself\n"
           "  --runs N                    with --autoplay: stop after N runs (and a --frames limit)\n"
           "  --script FILE               run a QA script (see the README)\n"
           "  --record FILE               also write this launch's replay to FILE\n"
           "  --replay FILE               play a replay back instead of playing (see the README)\n"
           "  --daily [--day YYYY-MM-DD]  one try at the day's challenge (UTC; see the README)\n"
           "  --board URL                 the daily board to send tries to and show (see the README)\n"
           "  --renderer KIND             the window's renderer: auto (default), software or gpu\n"
           "  -v, --verbose               log to the terminal too\n"
           "  --version                   print the version and exit\n"
           "  -h, --help                  print this help and exit\n" +
           (gameHelp.empty() ? std::string() : "\n" + gameHelp);
}

}  // namespace engine
