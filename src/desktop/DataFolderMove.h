#pragma once
#include <filesystem>
#include <string>

namespace blockshot {

// Earlier builds kept their data in "<data home>/Blockshot/Blockshot/"; the game now lives in
// "<data home>/blockshot/", as desktop programs name theirs. The first start after the change
// moves the old folder's files over, so no save is left behind.
class DataFolderMove {
public:
    // "$XDG_DATA_HOME" (else "$HOME/.local/share"), with the old and the new folder under it.
    static std::filesystem::path OldFolder();
    static std::filesystem::path NewFolder();

    // Moves every file of `from` into `to` when `from` holds a save and `to` does not; a
    // file is copied and checked before its original goes, so a failure at any point leaves
    // a whole save in one place or the other. A save already in `to` wins: the old folder is
    // then left untouched. Returns a line for the log, empty when there was nothing to do.
    static std::string Run(const std::filesystem::path& from, const std::filesystem::path& to);
};

}  // namespace blockshot
