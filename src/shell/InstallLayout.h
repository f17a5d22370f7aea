#pragma once
#include <filesystem>

namespace blockshot {

// Where an installed or a freshly built game finds its data. The build tree keeps the assets
// beside the binary's folder (bin/../assets); an install keeps them under the prefix's data
// folder (bin/../share/blockshot), found relative to the binary so the prefix can move.
std::filesystem::path FindAssetsDir();

// The game font: the copy in the assets when the build made one, else the system's DejaVu
// Sans Bold (an install relies on the distribution's font package instead of a copy).
std::filesystem::path FindFontFile(const std::filesystem::path& assetsDir);

}  // namespace blockshot
