#include "challenge/DailyTries.h"

#include <fstream>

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

}  // namespace blockshot
