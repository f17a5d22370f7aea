#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace blockshot {

// Earlier builds kept their data in "<data home>/Blockshot/Blockshot/"; the game now lives in
// "<data home>/blockshot/", as desktop programs name theirs. The first start after the change
// moves the old folder's files over, so no save is left behind.
class DataFolderMove {
public:
    enum class Outcome {
        Nothing,    // no save in the old folder
        Moved,      // the save and its files are in the new folder now
        LeftAlone,  // the new folder has a save of its own; the old one is not touched
        Stuck,      // the old save is whole but could not be moved: play from the old folder
        Unreadable  // the old folder or its save cannot be read: nothing was moved
    };
    struct Result {
        Outcome outcome = Outcome::Nothing;
        std::string line;  // what happened, for the log and (Stuck, Unreadable) the player
    };
    // One file from `from` to `to` (which does not exist yet); false with `why` set if not.
    using MoveOne = std::function<bool(const std::filesystem::path& from, const std::filesystem::path& to, std::string& why)>;

    // "<data home>/Blockshot/Blockshot", the data home being "$XDG_DATA_HOME" when absolute,
    // else "$HOME/.local/share"; empty when neither is set (there is no old folder to look in).
    static std::filesystem::path OldFolder();

    // Moves every file of `from` into `to` when `from` holds a save and `to` does not; a
    // file is copied and checked before its original goes, so a failure at any point leaves
    // a whole save in one place or the other, and the save goes last. A save already in `to`
    // wins: the old folder is then left untouched. `move` stands in for the file system's
    // move (tests).
    static Result Run(const std::filesystem::path& from, const std::filesystem::path& to, const MoveOne& move = {});
};

}  // namespace blockshot
