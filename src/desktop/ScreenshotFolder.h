#pragma once
#include <ctime>
#include <filesystem>
#include <string>

namespace blockshot {

// Where the screenshot key's pictures go: "$XDG_PICTURES_DIR/Blockshot" when the desktop
// names a pictures folder, else "screenshots" in the game's data folder. Each picture is
// named by the local time it was taken, "blockshot-20261225-183005.png", with "-2", "-3" on
// for more within one second, so none is written over.
class ScreenshotFolder {
public:
    static std::filesystem::path Folder(const std::filesystem::path& dataFolder);
    // A file name in `folder` (made if missing) no picture has yet; empty with `error` set when
    // the folder cannot be made.
    static std::filesystem::path NextFile(const std::filesystem::path& folder, std::time_t now, std::string& error);
};

}  // namespace blockshot
