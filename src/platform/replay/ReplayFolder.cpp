/*
 * Names new replay files and deletes old ones. NewFile makes the folder and returns a free name
 * without creating the file, so the name is taken only once the caller writes to it. Prune gathers
 * the regular files with the replay extension, sorts them newest first and removes those past the
 * kept count.
 */
#include "platform/replay/ReplayFolder.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

fs::path ReplayFolder::NewFile(std::string& error) const {
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    if (ec) {
        error = "cannot make the replay folder " + m_folder.string() + ": " + ec.message();
        return {};
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[40];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    const std::string base = std::string(stamp) + "_" + std::to_string(::getpid());
    fs::path file = m_folder / (base + kExtension);
    // A second file of the same process within one second would get the same name, so it becomes
    // _2, the next _3 and so on.
    for (int n = 2; fs::exists(file, ec); ++n) file = m_folder / (base + "_" + std::to_string(n) + kExtension);
    return file;
}

void ReplayFolder::Prune(int kept) const {
    struct Entry {
        fs::file_time_type written;
        fs::path path;
    };
    std::vector<Entry> replays;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_folder, ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != kExtension) continue;
        replays.push_back({entry.last_write_time(ec), entry.path()});
    }
    if (static_cast<int>(replays.size()) <= kept) return;
    std::sort(replays.begin(), replays.end(), [](const Entry& a, const Entry& b) {
        return a.written != b.written ? a.written > b.written : a.path > b.path;
    });
    // With 7 replays and kept at 5, entries 5 and 6 go; a negative kept counts as 0.
    for (std::size_t i = static_cast<std::size_t>(std::max(kept, 0)); i < replays.size(); ++i) fs::remove(replays[i].path, ec);
}

}  // namespace engine
