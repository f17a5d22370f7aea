#include "persistence/SaveSlot.h"

#include "persistence/DamagedName.h"
#include "persistence/JsonSaver.h"

namespace blockshot {

namespace {

void Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec) {
    std::filesystem::rename(from, to, ec);
}

}  // namespace

SaveSlot::SaveSlot(std::string path, LogLine log, MoveFile move)
    : m_path(std::move(path)), m_target(m_path), m_log(std::move(log)), m_move(move ? std::move(move) : MoveFile(Rename)) {}

std::optional<PlayerCache> SaveSlot::Read() {
    m_bytesRead.reset();
    std::error_code ec;
    if (!std::filesystem::exists(m_path, ec)) return std::nullopt;
    try {
        if (std::filesystem::is_regular_file(m_path, ec)) m_bytesRead = JsonSaver::ReadFile(m_path);
        if (!m_bytesRead) throw SaveFileError("not a file");
        return JsonSaver::FromFileText<PlayerCache>(*m_bytesRead);
    } catch (const SaveFileError& e) {
        m_damagedInTheWay = true;
        std::string kept;
        const std::string outcome = SetAside(kept)
                                        ? "kept as " + kept
                                        : "could not be moved aside (" + kept + "), so nothing will be saved over it";
        m_log("Save file " + m_path + " is damaged (" + e.what() + "); " + outcome + "; starting a new record");
        return std::nullopt;
    }
}

bool SaveSlot::SetAside(std::string& kept) {
    // Never lose a player's file: keep it under a free name for a look with savetool.
    const std::string aside = FreeDamagedName(m_path);
    std::error_code ec;
    m_move(m_path, aside, ec);
    if (ec) {
        kept = ec.message();
        return false;
    }
    m_damagedInTheWay = false;
    kept = std::filesystem::path(aside).filename().string();
    return true;
}

bool SaveSlot::Write(const PlayerCache& record) {
    if (m_damagedInTheWay) {
        // Said once when the file was found; from here on the notice tells it, until the move
        // works (a folder made writable again, say).
        std::string kept;
        if (!SetAside(kept)) {
            SetProblem("the damaged save file could not be moved aside (" + kept + ")");
            return false;
        }
        m_log("Damaged save file " + m_path + " kept as " + kept);
    }
    try {
        JsonSaver::SetData(m_target, record, m_buffers);
    } catch (const SaveFileError& e) {
        SetProblem(e.what());
        m_log(std::string(kFailurePrefix) + m_problem);
        return false;
    }
    if (!m_problem.empty()) m_log("Progress saved again to " + m_path);
    SetProblem({});
    return true;
}

void SaveSlot::SetProblem(std::string problem) {
    if (problem == m_problem) return;
    m_problem = std::move(problem);
    ++m_problemVersion;
}

}  // namespace blockshot
