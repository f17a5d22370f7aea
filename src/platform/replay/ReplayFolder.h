#pragma once
#include <filesystem>
#include <string>

namespace engine {

// The data folder's "replays" folder: every launch that plays leaves its replay there, and
// only the newest few stay, so a player can attach the run that went wrong to a report.
class ReplayFolder {
public:
    static constexpr int kKept = 5;
    static constexpr const char* kFolderName = "replays";
    static constexpr const char* kExtension = ".replay";

    explicit ReplayFolder(const std::filesystem::path& dataFolder) : m_folder(dataFolder / kFolderName) {}

    // A new file name for this launch, named by the local time ("2026-05-01_12-30-05_4711.replay"),
    // with the folder made. Empty, with `error` set, if the folder cannot be made.
    std::filesystem::path NewFile(std::string& error) const;
    // Removes all replays but the newest `kept` (by time written, then name). Other files stay.
    void Prune(int kept = kKept) const;

    const std::filesystem::path& folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
};

}  // namespace engine
