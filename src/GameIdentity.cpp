#include "GameIdentity.h"

#include "platform/app/Engine.h"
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

std::string GameHelp() {
    return "Keys (game controller in brackets):\n"
           "  Left/Right, A/D [d-pad, left stick]   move the ship\n"
           "  arrows [d-pad]                        point at the nearest control that way\n"
           "  Tab, Shift+Tab                        point at the controls in reading order\n"
           "  Enter, Space [A]                      press that control, else the main one\n"
           "  Esc [B]                               back: close a panel or list, pause, quit\n"
           "  P [Start]                             pause or resume a run\n"
           "  M                                     sound on or off\n"
           "  F11                                   fullscreen\n"
           "  F12                                   screenshot (data folder's screenshots/, or\n"
           "                                        $XDG_PICTURES_DIR/Blockshot)\n"
           "\n"
           "Files:\n"
           "  The save (GameInfo.txt), settings.json and the log (blockshot.log) live in the data\n"
           "  folder: $XDG_DATA_HOME/blockshot, usually ~/.local/share/blockshot.\n";
}

}  // namespace blockshot
