#pragma once

#include "SpriteWriter.h"
#include "TextArt.h"

#include <string>

namespace blockshot::assetgen {

// Lays every written sprite on one dark, starless page with its name, to eyeball the set.
// Throws std::runtime_error naming the file when it cannot be written.
void WriteContactSheet(const SpriteWriter& writer, const TextArt& text, const std::string& path);

} // namespace blockshot::assetgen
