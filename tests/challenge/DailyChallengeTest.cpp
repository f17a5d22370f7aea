// The daily challenge through the real game: a try starts from the day's own start whatever
// the player's save holds, leaves that save alone, keeps its replay, and a board playing the
// replay again accepts it only as it was played.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "challenge/ChallengeReplay.h"
#include "challenge/ChallengeVerifier.h"
#include "e2e/GameProcess.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

namespace blockshot {
namespace {

namespace fs = std::filesystem;

using test::GameRun;
using test::RunGame;

constexpr const char* kDay = "2026-12-25";

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class DailyChallenge : public ::testing::Test {
protected:
    // Two tries of the built-in player on the same day, after a normal run banked a score.
    static void SetUpTestSuite() {
        s_folder = new ::TempFolder();
        const std::string data = " --data-dir " + s_folder->path().string();
        ASSERT_EQ(RunGame("--headless --autoplay --runs 1 --seed 3" + data).status, 0);
        s_saveBefore = ReadFileText(s_folder->path() / "GameInfo.txt");
        for (int i = 0; i < 2; ++i) {
            const GameRun run = RunGame(std::string("--headless --daily --day ") + kDay + " --autoplay" + data);
            ASSERT_EQ(run.status, 0) << run.output;
            s_outputs[i] = run.output;
        }
    }
    static void TearDownTestSuite() { delete s_folder; }

    static fs::path Try(int n) {
        return s_folder->path() / "daily" / kDay / ("try-" + std::to_string(n) + ".replay");
    }
    static ChallengeVerdict Verify(const std::string& text) {
        ChallengeReplay replay;
        std::string error;
        if (!ChallengeReplay::Parse(text, "0.2.0", 1'000'000, replay, error)) return {false, error};
        return ChallengeVerifier::Play(replay, BLOCKSHOT_TEST_ASSETS);
    }

    static inline ::TempFolder* s_folder = nullptr;
    static inline std::string s_saveBefore;
    static inline std::string s_outputs[2];
};

TEST_F(DailyChallenge, ATryStartsFromTheDaysStartAndLeavesTheSaveAlone) {
    EXPECT_EQ(ReadFileText(s_folder->path() / "GameInfo.txt"), s_saveBefore) << "the try touched the player's save";
    ASSERT_TRUE(fs::exists(Try(1)));
    ASSERT_TRUE(fs::exists(Try(2)));
    // The same player on the same day: the same run, whatever was banked before.
    EXPECT_EQ(ReadFileText(Try(1)), ReadFileText(Try(2)));
    EXPECT_NE(s_outputs[1].find(std::string("daily: ") + kDay + " scored "), std::string::npos) << s_outputs[1];
    EXPECT_NE(s_outputs[1].find("(best today "), std::string::npos) << s_outputs[1];
}

TEST_F(DailyChallenge, ABoardAcceptsATryOnlyAsItWasPlayed) {
    const std::string good = ReadFileText(Try(1));
    const ChallengeVerdict accepted = Verify(good);
    ASSERT_TRUE(accepted.accepted) << accepted.reason;
    EXPECT_GT(accepted.score, 0.0);

    const std::string endMark = good.substr(good.rfind("end "));
    long long frames = 0;
    long long score = 0;
    ASSERT_EQ(std::sscanf(endMark.c_str(), "end %lld %lld", &frames, &score), 2);
    EXPECT_EQ(static_cast<double>(score), accepted.score);

    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // Half the events gone: the player's moves stop half way and the run goes otherwise.
    std::string cut = good.substr(0, good.find('\n', good.size() / 2) + 1) + endMark;
    const Case cases[] = {
        {"a higher score", Replace(good, endMark, "end " + std::to_string(frames) + " " + std::to_string(score + 1) + "\n"),
         "the replay banked run scores "},
        {"a longer run", Replace(good, endMark, "end " + std::to_string(frames + 60) + " " + std::to_string(score) + "\n"),
         "the replay played "},
        {"cut events", cut, "the "},
        {"another day", Replace(good, std::string("day ") + kDay, "day 2026-12-24"), "the "},
    };
    for (const Case& c : cases) {
        const ChallengeVerdict verdict = Verify(c.text);
        EXPECT_FALSE(verdict.accepted) << c.what;
        EXPECT_EQ(verdict.reason.rfind(c.reason, 0), 0u) << c.what << ": " << verdict.reason;
    }
}

// A try never becomes the player's own best, so its HUD measures it against the day's best
// try: against an old best of 1 it would read NEW BEST from its first points.
TEST(DailyScript, ATrysBestIsTheDaysBestTryNotThePlayersOwnBest) {
    ::TempFolder folder;
    const fs::path data = folder.path() / "data";
    fs::create_directories(data);
    std::ofstream(data / "settings.json") << R"({"bestScore": 1, "hintShown": true})";
    const std::string day = std::string("--headless --daily --day ") + kDay + " --autoplay --data-dir " + data.string();
    const fs::path script = folder.path() / "hud.txt";
    std::ofstream(script) << "wait 1\nprint UIGamePanel/Hud/BestCaption\nprint UIGamePanel/Hud/Best\n";
    const std::string firstSeconds = day + " --frames 90 --script " + script.string();

    const GameRun before = RunGame(firstSeconds, "timeout 120");
    ASSERT_EQ(before.status, 0) << before.output;
    EXPECT_NE(before.output.find("UIGamePanel/Hud/Best = 0\n"), std::string::npos) << "no try yet today\n" << before.output;

    const GameRun first = RunGame(day, "timeout 120");
    ASSERT_EQ(first.status, 0) << first.output;
    const std::size_t at = first.output.find("(best today ");
    ASSERT_NE(at, std::string::npos) << first.output;
    const long long best = std::stoll(first.output.substr(at + 12));
    ASSERT_GT(best, 1);
    ASSERT_LT(best, 1000) << "below a thousand the HUD shows the whole number";

    const GameRun next = RunGame(firstSeconds, "timeout 120");
    ASSERT_EQ(next.status, 0) << next.output;
    EXPECT_NE(next.output.find("UIGamePanel/Hud/BestCaption = BEST\n"), std::string::npos) << next.output;
    EXPECT_NE(next.output.find("UIGamePanel/Hud/Best = " + std::to_string(best) + "\n"), std::string::npos)
        << "the day's best try is " << best << "\n" << next.output;
}

// A script plays once per process: one that presses AGAIN gets the next try, played without
// it, and the game ends there instead of starting try after try.
TEST(DailyScript, PressingAgainPlaysOneMoreTryAndEnds) {
    ::TempFolder folder;
    const fs::path script = folder.path() / "again.txt";
    std::ofstream(script) << "wait 40\nclick DailyEnd/Again\nwait 1\n";
    const fs::path data = folder.path() / "data";
    // The time-out only stops a game that never ends, so the test cannot hang.
    const GameRun run = RunGame(std::string("--headless --daily --day ") + kDay + " --frames 6000 --script " + script.string() +
                                    " --data-dir " + data.string(),
                                "timeout 120");
    ASSERT_EQ(run.status, 0) << run.output;
    int tries = 0;
    for (const auto& day : fs::directory_iterator(data / "daily")) {
        for (const auto& file : fs::directory_iterator(day.path())) {
            if (file.path().extension() == ".replay") ++tries;
        }
    }
    EXPECT_EQ(tries, 2) << "the scripted try and the one AGAIN started";
}

}  // namespace
}  // namespace blockshot
