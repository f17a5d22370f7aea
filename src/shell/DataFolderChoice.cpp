#include "shell/DataFolderChoice.h"

#include <system_error>

#include "desktop/DataFolderMove.h"
#include "platform/device/Device.h"

namespace blockshot {

namespace fs = std::filesystem;

DataFolderChoice DataFolderChoice::Make(const std::string& dataDir, const std::string& appName) {
    DataFolderChoice choice;
    std::error_code ec;
    if (!dataDir.empty()) {
        fs::create_directories(dataDir, ec);
        if (!fs::is_directory(dataDir, ec)) {
            choice.refusal = "cannot keep the save in " + dataDir + " (" + (ec ? ec.message() : "not a folder") + ")";
            return choice;
        }
        choice.folder = dataDir;
        return choice;
    }
    std::string error;
    const std::string home = engine::Device::AppDataFolder(appName, error);
    if (home.empty() || !fs::is_directory(home, ec)) {
        choice.refusal = "no folder to keep the save in (" + (home.empty() ? error : home + " is not a folder") +
                         "); choose one with --data-dir DIR";
        return choice;
    }
    choice.folder = home;
    const fs::path old = DataFolderMove::OldFolder();
    const DataFolderMove::Result moved = DataFolderMove::Run(old, home);
    choice.logLine = moved.line;
    switch (moved.outcome) {
    case DataFolderMove::Outcome::Stuck:
        // A fresh record in the new folder would hide the player's progress: play the old one.
        choice.folder = old;
        choice.notice = "Your save stays in " + old.string() + ": " + moved.line;
        break;
    case DataFolderMove::Outcome::Unreadable:
        choice.folder.clear();
        choice.refusal = moved.line + ", so it was not moved to " + home + " and no new record is started over it; "
                         "make it readable, or play from another folder with --data-dir DIR";
        break;
    default:
        break;
    }
    return choice;
}

}  // namespace blockshot
