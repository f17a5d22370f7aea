/*
 * Decides whether a recording may be written to a path, given the data folder. Allowed first
 * follows links to the file a write would reach, then refuses it if a folder above it is the data
 * folder or if it is the same file as one found inside. The second test is there for hard links,
 * whose own folder may lie elsewhere.
 */
#include "platform/replay/RecordTarget.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinkHops = 40;  // as the kernel allows

// The file a write to `path` would reach: symbolic links at its end followed.
fs::path FollowLinks(fs::path path) {
    std::error_code ec;
    for (int hop = 0; hop < kMaxLinkHops && fs::is_symlink(path, ec); ++hop) {
        const fs::path link = fs::read_symlink(path, ec);
        if (ec) break;
        // A relative link counts from the folder that holds it: /a/b pointing to c leads to /a/c.
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    return path;
}

bool InsideFolder(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    // The file may not exist yet, so its folder is resolved instead; a bare name has no parent and
    // means the current folder.
    const fs::path parent = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const fs::path real = fs::canonical(parent, ec);
    if (ec) return false;  // no such folder: the write itself fails and says so
    for (fs::path p = real;; p = p.parent_path()) {
        if (fs::equivalent(p, folder, ec)) return true;
        if (p == p.parent_path()) return false;
    }
}

bool NamesAFileOf(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return false;
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // A separate error code, since a failed comparison stored in ec would end the walk early.
        std::error_code same;
        if (fs::equivalent(it->path(), file, same)) return true;
    }
    return false;
}

}  // namespace

bool RecordTarget::Allowed(const fs::path& target, const fs::path& dataFolder, std::string& error) {
    const fs::path file = FollowLinks(target);
    if (!InsideFolder(file, dataFolder) && !NamesAFileOf(file, dataFolder)) return true;
    error = "--record " + target.string() + ": that is a file of the data folder " + dataFolder.string() +
            " (the save, the settings, the log and the replays live there); record somewhere else";
    return false;
}

}  // namespace engine
