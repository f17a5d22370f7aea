#pragma once
#include <string>

namespace engine {
struct EngineConfig;
}

namespace blockshot {

// The font the built assets carry, under the assets folder.
inline constexpr const char* kFontPath = "Fonts/DejaVuSans-Bold.ttf";

// What the game tells the engine about itself: the data folder's and the log's names, the
// window's title and icon, the font. `config.assetsDir` must be set first.
void DescribeGame(engine::EngineConfig& config);

// The help text's closing paragraphs: the keys, and where the player's files live.
std::string GameHelp();

}  // namespace blockshot
