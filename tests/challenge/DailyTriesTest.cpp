#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "challenge/ChallengeDay.h"
#include "challenge/DailyTries.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

namespace blockshot {
namespace {

namespace fs = std::filesystem;

engine::Date Day(const char* text) { return *ChallengeDay::Parse(text); }

// What is left under daily/, by name.
std::set<std::string> Left(const fs::path& data) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(data / "daily")) names.insert(entry.path().filename().string());
    return names;
}

TEST(DailyTries, ForgettingOldDaysKeepsTheLatestDaysAndEveryDayNamedAndNothingElseGoes) {
    // Not a day's folder, so never a try of ours: a player's own notes, a bad date, a file.
    const std::set<std::string> strangers{"notes", "2026-13-01", "2026-01-01"};
    struct Case {
        const char* what;
        std::vector<const char*> days;
        int latest;
        std::vector<const char*> alsoKept;
        std::set<std::string> kept;
    };
    const Case cases[] = {
        {"the latest three days", {"2026-12-26", "2026-12-25", "2026-12-24", "2026-12-20", "2026-12-01"}, 3,
         {"2026-12-26", "2026-12-25"}, {"2026-12-26", "2026-12-25", "2026-12-24"}},
        // A clock that once ran ahead left later days: today's and yesterday's tries, which
        // the board still takes, stay all the same.
        {"days from a clock ahead", {"2027-03-01", "2027-03-02", "2027-03-03", "2026-12-26", "2026-12-25", "2026-12-10"}, 3,
         {"2026-12-26", "2026-12-25"}, {"2027-03-01", "2027-03-02", "2027-03-03", "2026-12-26", "2026-12-25"}},
        {"an old day being played", {"2026-12-26", "2026-11-01", "2026-10-01"}, 1, {"2026-12-26", "2026-12-25", "2026-11-01"},
         {"2026-12-26", "2026-11-01"}},
        {"fewer days than kept", {"2026-12-26", "2026-12-20"}, 7, {"2026-12-26"}, {"2026-12-26", "2026-12-20"}},
    };
    for (const Case& c : cases) {
        TempFolder data;
        for (const char* day : c.days) {
            data.Write(std::string("daily/") + day + "/try-1.replay", std::string("try of ") + day);
            data.Write(std::string("daily/") + day + "/try-2.replay", "unsent");
        }
        data.Write("daily/notes/mine.txt", "keep");
        data.Write("daily/2026-13-01/try-1.replay", "keep");
        data.Write("daily/2026-01-01", "a file, not a day's folder");

        std::vector<engine::Date> alsoKept;
        for (const char* day : c.alsoKept) alsoKept.push_back(Day(day));
        const int forgotten = DailyTries::ForgetOldDays(data.path(), c.latest, alsoKept);

        std::set<std::string> expected = c.kept;
        expected.insert(strangers.begin(), strangers.end());
        EXPECT_EQ(Left(data.path()), expected) << c.what;
        EXPECT_EQ(forgotten, static_cast<int>(c.days.size() - c.kept.size())) << c.what;
        for (const std::string& day : c.kept) {
            EXPECT_EQ(ReadFileText(data.path() / "daily" / day / "try-1.replay"), "try of " + day) << c.what;
            EXPECT_EQ(ReadFileText(data.path() / "daily" / day / "try-2.replay"), "unsent") << c.what;
        }
    }
}

TEST(DailyTries, ForgettingWithNoTriesYetIsQuiet) {
    TempFolder data;
    const engine::Date today[] = {Day("2026-12-26")};
    EXPECT_EQ(DailyTries::ForgetOldDays(data.path(), 7, today), 0);
    EXPECT_FALSE(fs::exists(data.path() / "daily"));
}

}  // namespace
}  // namespace blockshot
