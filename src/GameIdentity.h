#pragma once
#include <array>
#include <filesystem>
#include <string>

namespace engine {
struct EngineConfig;
}

namespace blockshot {

// The font the built assets carry, under the assets folder.
inline constexpr const char* kFontPath = "Fonts/DejaVuSans-Bold.ttf";
// The folders of the templates the game builds as it runs, under the assets folder.
inline constexpr std::array<const char*, 2> kTemplateFolders = {"Prefabs", "PrefabUI"};

// What the game tells the engine about itself: the data folder's and the log's names, the
// window's title and icon, the font, its template folders. `config.assetsDir` must be set
// first.
void DescribeGame(engine::EngineConfig& config);

// The game's cache folder (kept things the game can make again): "$XDG_CACHE_HOME/blockshot"
// when that is absolute, else "~/.cache/blockshot"; empty without a home.
std::filesystem::path CacheFolder();

// The help text's closing paragraphs: the keys, and where the player's files live.
std::string GameHelp();

}  // namespace blockshot
