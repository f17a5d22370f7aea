#include "shell/InstallLayout.h"

#include <SDL.h>

#include "GameIdentity.h"

namespace blockshot {

namespace fs = std::filesystem;

namespace {

fs::path BinaryDir() {
    fs::path dir;
    if (char* base = SDL_GetBasePath()) {
        dir = base;
        SDL_free(base);
    }
    return dir;
}

bool HoldsAssets(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "Scenes" / "Main.json", ec);
}

}  // namespace

fs::path FindAssetsDir() {
    const fs::path bin = BinaryDir();
    if (bin.empty()) return "assets";
    const fs::path buildTree = (bin / ".." / "assets").lexically_normal();
    const fs::path installed = (bin / BLOCKSHOT_DATA_FROM_BIN).lexically_normal();
    if (!HoldsAssets(buildTree) && HoldsAssets(installed)) return installed;
    return buildTree;  // also the folder the "no game assets" message names
}

fs::path FindFontFile(const fs::path& assetsDir) {
    const fs::path bundled = assetsDir / kFontPath;
    std::error_code ec;
    if (fs::is_regular_file(bundled, ec) || !fs::is_regular_file(BLOCKSHOT_SYSTEM_FONT, ec)) return bundled;
    return BLOCKSHOT_SYSTEM_FONT;
}

}  // namespace blockshot
