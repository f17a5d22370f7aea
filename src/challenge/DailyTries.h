#pragma once
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/device/Device.h"

namespace blockshot {

// The player's tries at the daily challenge, kept as replays in the data folder:
// daily/<day>/try-<n>.replay, every try of every day. The best of a day is read back from
// their end marks, so nothing else needs storing.
class DailyTries {
public:
    DailyTries(std::filesystem::path dataFolder, engine::Date day);

    // The file for the next try (its folder made); empty with `error` if it cannot be.
    std::filesystem::path NextFile(std::string& error) const;
    // The best score of the day's finished tries; none before the first.
    std::optional<double> BestScore() const;

    // Removes the tries of every day but the `latestDays` latest days that have any and the
    // days of `alsoKept`; anything in daily/ not named as a day is left alone. Returns how
    // many days went. For a store with little room (a browser's), where a try is a few KB.
    static int ForgetOldDays(const std::filesystem::path& dataFolder, int latestDays, std::span<const engine::Date> alsoKept);

private:
    std::filesystem::path m_folder;
};

}  // namespace blockshot
