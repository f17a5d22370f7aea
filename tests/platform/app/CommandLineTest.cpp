/*
 * Checks how command-line arguments become options, an error text or a version request, and how
 * the help text is laid out. ParseCommandLine returns a result whose options are empty when an
 * argument is refused, with the reason in its error. Tests therefore check options before they
 * read through it wherever a failure should be explained.
 */
#include "platform/app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::ParseCommandLine;

TEST(CommandLine, InlineValuesMeanTheSameAsSeparateOnes) {
    // An inline value starts after the first equals sign and is kept whole: "--script=a=b.txt"
    // gives "a=b.txt", and the space in "/tmp/x y" survives.
    const struct {
        std::vector<std::string> inlined;
        std::vector<std::string> separate;
    } cases[] = {
        {{"--seed=42", "--frames=10", "--headless"}, {"--seed", "42", "--frames", "10", "--headless"}},
        {{"--screen=720x1280", "--script=a=b.txt"}, {"--screen", "720x1280", "--script", "a=b.txt"}},
        {{"--data-dir=/tmp/x y", "--date=2026-12-24"}, {"--data-dir", "/tmp/x y", "--date", "2026-12-24"}},
    };
    for (const auto& c : cases) {
        const engine::ParseResult a = ParseCommandLine(c.inlined);
        const engine::ParseResult b = ParseCommandLine(c.separate);
        // Must stop the test on failure, because the lines below read through both options.
        ASSERT_TRUE(a.options && b.options) << a.error << " / " << b.error;
        EXPECT_EQ(a.options->seed, b.options->seed);
        EXPECT_EQ(a.options->frames, b.options->frames);
        EXPECT_EQ(a.options->screenSize.x, b.options->screenSize.x);
        EXPECT_EQ(a.options->script, b.options->script);
        EXPECT_EQ(a.options->dataDir, b.options->dataDir);
    }
}

TEST(CommandLine, AnInlineValueIsCheckedLikeASeparateOne) {
    // These are an empty value, a negative seed, a size without a height, a word in place of a
    // number, and a value given to a switch that takes none.
    for (const char* bad : {"--seed=", "--seed=-1", "--screen=10x", "--frames=many", "--verbose=yes"}) {
        const engine::ParseResult r = ParseCommandLine({bad});
        EXPECT_FALSE(r.options) << bad;
        EXPECT_FALSE(r.error.empty()) << bad;
    }
}

TEST(CommandLine, ADateMustBeOnTheCalendar) {
    // 2028 is a leap year as a multiple of 4, and 2000 as a multiple of 400. 2100 is divisible by
    // 100 but not by 400, so its 29 February is refused below.
    for (const char* good : {"2028-02-29", "2000-02-29", "2026-02-28", "2026-12-31"}) {
        const engine::ParseResult r = ParseCommandLine({"--date", good});
        ASSERT_TRUE(r.options) << good << ": " << r.error;
        // The day starts at the ninth character: "2028-02-29" gives "29".
        EXPECT_EQ(r.options->date->day, std::stoi(std::string(good).substr(8))) << good;
    }
    for (const char* bad : {"2026-02-29", "2100-02-29", "2026-04-31", "2026-13-01", "2026-00-10", "2026-01-00"}) {
        const engine::ParseResult r = ParseCommandLine({"--date", bad});
        EXPECT_FALSE(r.options) << bad;
        // The message must name the option, so the user knows which argument to correct.
        EXPECT_NE(r.error.find("--date"), std::string::npos) << bad << ": " << r.error;
    }
}

TEST(CommandLine, VersionAndVerbose) {
    EXPECT_TRUE(ParseCommandLine({"--version"}).versionRequested);
    EXPECT_TRUE(ParseCommandLine({"--verbose"}).options->verbose);
    EXPECT_TRUE(ParseCommandLine({"-v"}).options->verbose);
    EXPECT_FALSE(ParseCommandLine({}).options->verbose);
}

TEST(CommandLine, HelpHasOneLinePerOptionAndEndsWithTheGamesOwnParagraphs) {
    const std::string help = engine::UsageText("blockshot", "Files:\n  The save lives in the data folder.\n");
    for (const char* option : {"--windowed", "--window", "--screen", "--data-dir", "--assets", "--seed", "--date",
                               "--headless", "--screenshot", "--autoplay", "--script", "--verbose", "--version"}) {
        // Each option opens a line of its own (after its short form, where it has one).
        const std::size_t at = help.find(std::string(option));
        ASSERT_NE(at, std::string::npos) << option;
        // Finds the line break before the option and steps past it. On the first line rfind
        // returns npos, and adding 1 wraps to 0, the start of the text.
        const std::size_t lineStart = help.rfind('\n', at) + 1;
        // Two spaces and a dash fit both a line that starts with the long name and one that starts
        // with a short form.
        EXPECT_EQ(help.compare(lineStart, 3, "  -"), 0) << option;
    }
    // The game's paragraphs follow the options after one empty line, and nothing else does.
    const std::string bare = engine::UsageText("blockshot");
    // UsageText adds the empty line itself, so callers pass their paragraphs without a leading
    // line break.
    EXPECT_EQ(help, bare + "\nFiles:\n  The save lives in the data folder.\n");
    EXPECT_TRUE(bare.ends_with("print this help and exit\n"));
}

}  // namespace
