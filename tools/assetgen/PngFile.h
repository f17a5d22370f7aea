#pragma once

#include <cstdint>
#include <string>

namespace blockshot::assetgen {

// Writes 8-bit RGBA rows as a PNG made to decode fast, since the game decodes its sprites at
// every launch: no row filters (nothing to undo per byte) and zlib's fastest level, which
// inflates quicker than the default's denser stream. A little bigger on disk; about five
// times quicker to load for the full-screen background.
class PngFile {
public:
    static bool Write(const std::string& path, int width, int height, const std::uint8_t* rgba, int pitch);
};

} // namespace blockshot::assetgen
