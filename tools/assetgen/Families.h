#pragma once

#include "SpriteWriter.h"
#include "TextArt.h"

#include <string>

namespace blockshot::assetgen {

// Each family draws its sprites into the writer; names are the game's sprite names.
void DrawBlocks(SpriteWriter& writer);
void DrawShips(SpriteWriter& writer);
void DrawShots(SpriteWriter& writer);
void DrawPickups(SpriteWriter& writer);
void DrawUi(SpriteWriter& writer);
void DrawLogos(SpriteWriter& writer, const TextArt& text);
void DrawEffects(SpriteWriter& writer, const TextArt& text);
void DrawBackground(SpriteWriter& writer);

// Writes the desktop icon as iconFolder/blockshot-<size>.png at every installed size.
void WriteIcons(const std::string& iconFolder);

// Writes every clip into soundFolder as <name>.wav.
void WriteSounds(const std::string& soundFolder);

} // namespace blockshot::assetgen
