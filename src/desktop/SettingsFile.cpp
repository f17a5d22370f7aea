#include "desktop/SettingsFile.h"

#include <exception>

#include "desktop/DesktopSettings.h"
#include "desktop/SettingsFields.h"
#include "persistence/JsonWriter.h"

namespace blockshot {

SettingsFile::SettingsFile(const std::filesystem::path& folder) : m_target((folder / DesktopSettings::kFileName).string()) {
    // Room for a file well past what a player fills in (bindings, a board, a name), so the
    // first write, which can come mid-run (the hint put away), grows nothing.
    m_text.reserve(8192);
}

bool SettingsFile::Write(const DesktopSettings& settings, std::string& problem) {
    try {
        m_text.clear();
        // Indented and ending in a line break: a file for people to read and edit.
        JsonWriter writer(m_text, 2);
        WriteSettings(settings, writer);
        m_text.push_back('\n');
        JsonSaver::WriteFileAtomically(m_target, m_text);
        return true;
    } catch (const std::exception& e) {
        problem = m_target.file + ": " + e.what();
        return false;
    }
}

}  // namespace blockshot
