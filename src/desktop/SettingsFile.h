#pragma once
#include <filesystem>
#include <string>

#include "persistence/JsonSaver.h"

namespace blockshot {

class DesktopSettings;

// settings.json in one folder, written again and again (every run's end writes the scores):
// its paths are built once and its text goes into storage kept from the last write, so a write
// allocates nothing once that storage has its size.
class SettingsFile {
public:
    explicit SettingsFile(const std::filesystem::path& folder);

    // Writes the file atomically. False with `problem` set when it cannot.
    bool Write(const DesktopSettings& settings, std::string& problem);

private:
    JsonSaver::Target m_target;
    std::string m_text;
};

}  // namespace blockshot
