#include "challenge/DailyTries.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "challenge/ChallengeDay.h"

namespace blockshot {

namespace fs = std::filesystem;

namespace {

// The score of a try's end mark ("end FRAMES SCORE", its last line); none if it has none.
std::optional<double> EndScore(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::string last;
    while (std::getline(in, line)) {
        if (!line.empty()) last = line;
    }
    long long frames = 0;
    double score = 0.0;
    char tail = 0;
    if (std::sscanf(last.c_str(), "end %lld %lf%c", &frames, &score, &tail) != 2) return std::nullopt;
    return score;
}

}  // namespace

DailyTries::DailyTries(fs::path dataFolder, engine::Date day)
    : m_folder(std::move(dataFolder) / "daily" / ChallengeDay::Text(day)) {}

fs::path DailyTries::NextFile(std::string& error) const {
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    if (ec) {
        error = "cannot make " + m_folder.string() + ": " + ec.message();
        return {};
    }
    for (int n = 1; n < 100000; ++n) {
        fs::path file = m_folder / ("try-" + std::to_string(n) + ".replay");
        if (!fs::exists(file, ec)) return file;
    }
    error = m_folder.string() + " is full";
    return {};
}

std::optional<double> DailyTries::BestScore() const {
    std::optional<double> best;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_folder, ec)) {
        if (entry.path().extension() != ".replay") continue;
        const std::optional<double> score = EndScore(entry.path());
        if (score && (!best || *score > *best)) best = score;
    }
    return best;
}

int DailyTries::ForgetOldDays(const fs::path& dataFolder, int latestDays, std::span<const engine::Date> alsoKept) {
    // A day's folder is named as the day, so the names sort as the days do.
    std::vector<std::string> days;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder / "daily", ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory(ec) && ChallengeDay::Parse(name)) days.push_back(name);
    }
    std::sort(days.begin(), days.end(), std::greater<>());
    int forgotten = 0;
    for (std::size_t i = static_cast<std::size_t>(std::max(latestDays, 0)); i < days.size(); ++i) {
        const bool kept = std::any_of(alsoKept.begin(), alsoKept.end(),
                                      [&](engine::Date day) { return ChallengeDay::Text(day) == days[i]; });
        if (kept) continue;
        fs::remove_all(dataFolder / "daily" / days[i], ec);
        if (!ec) ++forgotten;
    }
    return forgotten;
}

}  // namespace blockshot
