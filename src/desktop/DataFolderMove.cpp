#include "desktop/DataFolderMove.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace blockshot {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSaveName = "GameInfo.txt";

fs::path DataHome() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return xdg;
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share";
}

// One file over: a rename where it can, else a copy that is checked before the original goes.
bool MoveFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return true;
    const fs::path partial = to.string() + ".moving";
    if (!fs::copy_file(from, partial, fs::copy_options::overwrite_existing, ec)) return false;
    if (fs::file_size(partial, ec) != fs::file_size(from, ec) || ec) {
        fs::remove(partial, ec);
        return false;
    }
    fs::rename(partial, to, ec);
    if (ec) {
        fs::remove(partial, ec);
        return false;
    }
    fs::remove(from, ec);
    return true;
}

}  // namespace

fs::path DataFolderMove::OldFolder() { return DataHome() / "Blockshot" / "Blockshot"; }
fs::path DataFolderMove::NewFolder() { return DataHome() / "blockshot"; }

std::string DataFolderMove::Run(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::is_regular_file(from / kSaveName, ec)) return {};
    if (fs::exists(to / kSaveName, ec)) {
        return "an older save stays in " + from.string() + " (" + to.string() + " has its own)";
    }
    fs::create_directories(to, ec);
    if (ec) return "cannot make " + to.string() + " (" + ec.message() + "); the save stays in " + from.string();

    // The save goes last: until it is over, the old folder is still the one with the save.
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(from, ec)) {
        if (entry.is_regular_file(ec) && entry.path().filename() != kSaveName) files.push_back(entry.path());
    }
    files.push_back(from / kSaveName);
    for (const fs::path& file : files) {
        if (fs::exists(to / file.filename(), ec)) continue;  // never overwrite what is there
        if (!MoveFile(file, to / file.filename())) {
            return "could not move " + file.string() + " to " + to.string() + "; the save stays in " + from.string();
        }
    }
    // Empty folders are all that is left; remove them, and the "Blockshot" above if empty.
    fs::remove(from, ec);
    if (!ec) fs::remove(from.parent_path(), ec);
    return "moved the save from " + from.string() + " to " + to.string();
}

}  // namespace blockshot
