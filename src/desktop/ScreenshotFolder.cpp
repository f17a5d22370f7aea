#include "desktop/ScreenshotFolder.h"

#include <cstdlib>

namespace blockshot {

namespace fs = std::filesystem;

fs::path ScreenshotFolder::Folder(const fs::path& dataFolder) {
    const char* pictures = std::getenv("XDG_PICTURES_DIR");
    if (pictures && *pictures) return fs::path(pictures) / "Blockshot";
    return dataFolder / "screenshots";
}

fs::path ScreenshotFolder::NextFile(const fs::path& folder, std::time_t now, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        error = "cannot make " + folder.string() + (ec ? ": " + ec.message() : std::string());
        return {};
    }
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "blockshot-%Y%m%d-%H%M%S", &local);
    fs::path file = folder / (std::string(stamp) + ".png");
    for (int n = 2; fs::exists(file, ec); ++n) file = folder / (std::string(stamp) + "-" + std::to_string(n) + ".png");
    return file;
}

}  // namespace blockshot
