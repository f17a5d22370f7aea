#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "persistence/JsonSaver.h"
#include "persistence/PlayerCache.h"

namespace blockshot {

// The player's one save file and what went wrong with it last.
//
// A save that cannot be written never ends the game: the record stays in memory, the reason
// is kept for the player to see, and the next save tries again; a later success clears it.
// A damaged file is never lost: it is moved aside before anything new is written, and while
// the move keeps failing nothing is written over it at all.
class SaveSlot {
public:
    // Renames `from` to `to`, setting `ec` on failure. Tests pass one that fails.
    using MoveFile = std::function<void(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec)>;
    using LogLine = std::function<void(std::string_view line)>;

    static constexpr std::string_view kFailurePrefix = "Progress could not be saved: ";

    SaveSlot(std::string path, LogLine log, MoveFile move = {});

    // The saved record, or none when there is nothing to use: no file yet, or a damaged one
    // (which is set aside, and said so in the log).
    std::optional<PlayerCache> Read();
    // The save file's bytes as the last Read found them, damaged or not; none when there was
    // no file or it could not be read at all (a folder of that name, say). A replay starts
    // from these, so the file is read once.
    const std::optional<std::string>& bytesRead() const { return m_bytesRead; }
    // True when the record reached the file.
    bool Write(const PlayerCache& record);

    const std::string& path() const { return m_path; }
    // Why the last save did not reach the file; empty when it did.
    const std::string& problem() const { return m_problem; }
    // Changes whenever problem() does, so a notice redraws only then.
    std::uint32_t problemVersion() const { return m_problemVersion; }
    // A damaged file that could not be moved aside still holds the save file's name.
    bool damagedFileInTheWay() const { return m_damagedInTheWay; }

private:
    // Moves the damaged file to the first free ".damaged" name; false if it cannot.
    bool SetAside(std::string& kept);
    void SetProblem(std::string problem);

    std::string m_path;
    JsonSaver::Target m_target;    // the file's paths, built once
    JsonSaver::Buffers m_buffers;  // kept from save to save: a run end's save reuses them
    LogLine m_log;
    MoveFile m_move;
    std::string m_problem;
    std::optional<std::string> m_bytesRead;
    std::uint32_t m_problemVersion = 0;
    bool m_damagedInTheWay = false;
};

}  // namespace blockshot
