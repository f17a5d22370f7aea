#include "desktop/DataFolderMove.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace blockshot {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSaveName = "GameInfo.txt";

// A rename where it can, else a copy that is checked before the original goes.
bool MoveFile(const fs::path& from, const fs::path& to, std::string& why) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return true;
    const fs::path partial = to.string() + ".moving";
    if (!fs::copy_file(from, partial, fs::copy_options::overwrite_existing, ec)) {
        why = ec.message();
        return false;
    }
    if (fs::file_size(partial, ec) != fs::file_size(from, ec) || ec) {
        why = ec ? ec.message() : "the copy came out short";
        fs::remove(partial, ec);
        return false;
    }
    fs::rename(partial, to, ec);
    if (ec) {
        why = ec.message();
        fs::remove(partial, ec);
        return false;
    }
    fs::remove(from, ec);
    return true;
}

// Why the save at `save` cannot be read, or empty when it can.
std::string Unreadable(const fs::path& save) {
    std::FILE* file = std::fopen(save.c_str(), "rb");
    if (!file) return std::strerror(errno);
    std::fclose(file);
    return {};
}

}  // namespace

fs::path DataFolderMove::OldFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "Blockshot" / "Blockshot";
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    return fs::path(home) / ".local" / "share" / "Blockshot" / "Blockshot";
}

DataFolderMove::Result DataFolderMove::Run(const fs::path& from, const fs::path& to, const MoveOne& move) {
    if (from.empty()) return {};
    const fs::path save = from / kSaveName;
    std::error_code ec;
    const fs::file_status status = fs::status(save, ec);
    // Not found is the usual answer; any other failure to look means a save may be there.
    if (ec && status.type() != fs::file_type::not_found) {
        return {Outcome::Unreadable, "cannot look for an older save in " + from.string() + " (" + ec.message() + ")"};
    }
    if (!fs::is_regular_file(status)) return {};
    if (fs::exists(to / kSaveName, ec)) {
        return {Outcome::LeftAlone, "an older save stays in " + from.string() + " (" + to.string() + " has its own)"};
    }
    if (const std::string why = Unreadable(save); !why.empty()) {
        return {Outcome::Unreadable, "the older save " + save.string() + " cannot be read (" + why + ")"};
    }
    fs::create_directories(to, ec);
    if (ec) return {Outcome::Stuck, "cannot make " + to.string() + " (" + ec.message() + ")"};

    // The save goes last: until it is over, the old folder is still the one with the save.
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(from, ec)) {
        if (entry.is_regular_file(ec) && entry.path().filename() != kSaveName) files.push_back(entry.path());
    }
    const MoveOne& moveOne = move ? move : MoveOne(MoveFile);
    std::string leftBehind;
    for (const fs::path& file : files) {
        std::string why;
        if (fs::exists(to / file.filename(), ec)) continue;  // never overwrite what is there
        if (!moveOne(file, to / file.filename(), why)) leftBehind += "; " + file.filename().string() + " stays (" + why + ")";
    }
    std::string why;
    if (!moveOne(save, to / kSaveName, why)) {
        return {Outcome::Stuck, "could not move " + save.string() + " to " + to.string() + " (" + why + ")"};
    }
    // Empty folders are all that is left; remove them, and the "Blockshot" above if empty.
    fs::remove(from, ec);
    if (!ec) fs::remove(from.parent_path(), ec);
    return {Outcome::Moved, "moved the save from " + from.string() + " to " + to.string() + leftBehind};
}

}  // namespace blockshot
