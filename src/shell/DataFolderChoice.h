#pragma once
#include <filesystem>
#include <string>

namespace blockshot {

// Where a launch keeps its save, settings, log and replays, chosen before anything opens
// them: `--data-dir` when given, else the platform's folder for `appName`, after an older
// build's folder has been moved into it.
struct DataFolderChoice {
    std::filesystem::path folder;  // empty: there is none to use, and `refusal` says why
    std::string refusal;           // one line for the player; the game does not start
    std::string logLine;           // what the move of an older build's folder did, for the log
    std::string notice;            // the save stays in the older folder and is played from there

    static DataFolderChoice Make(const std::string& dataDir, const std::string& appName);
};

}  // namespace blockshot
