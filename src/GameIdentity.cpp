#include "GameIdentity.h"

#include <cstdlib>

#include "platform/app/Engine.h"
#include "desktop/KeyBindings.h"
#include "shell/InstallLayout.h"

namespace blockshot {

void DescribeGame(engine::EngineConfig& config) {
    config.appName = "blockshot";
    config.logFileName = "blockshot.log";
    config.windowTitle = "Blockshot";
    config.gpuProbeName = "blockshot-gpu-probe";
    config.iconFile = config.assetsDir / "Icons" / "blockshot-64.png";
    config.fontFile = FindFontFile(config.assetsDir);
    config.templateFolders.assign(kTemplateFolders.begin(), kTemplateFolders.end());
}

std::filesystem::path CacheFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "blockshot";
    if (const char* home = std::getenv("HOME"); home && *home == '/') return std::filesystem::path(home) / ".cache" / "blockshot";
    return {};
}

std::string GameHelp() {
    return "Keys, by their names in settings.json's \"keys\" (each a list of SDL key names; a bad\n"
           "entry gets its defaults):\n" +
           KeyBindings::HelpLines() +
           "Game controller: the d-pad moves and points, the left stick moves the ship, A presses,\n"
           "B goes back, Start pauses.\n"
           "\n"
           "Files:\n"
           "  The save (GameInfo.txt), settings.json and the log (blockshot.log) live in the data\n"
           "  folder: $XDG_DATA_HOME/blockshot, usually ~/.local/share/blockshot. X's parsed keyboard\n"
           "  Compose table is kept in $XDG_CACHE_HOME/blockshot/compose (~/.cache/blockshot/compose)\n"
           "  unless XCOMPOSECACHE names another folder.\n";
}

}  // namespace blockshot
