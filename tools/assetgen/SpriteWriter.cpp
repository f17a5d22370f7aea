/*
 * Shrinks a finished canvas to sprite size, writes it as a PNG, then counts it and, if asked,
 * keeps a copy.
 */
#include "SpriteWriter.h"

#include <SDL.h>

#include <stdexcept>
#include <utility>

namespace blockshot::assetgen {

SpriteWriter::SpriteWriter(std::string spriteFolder, bool keepImages)
    : m_folder(std::move(spriteFolder)), m_keepImages(keepImages) {}

void SpriteWriter::Save(const std::string& name, const Raster& canvas) {
    const Raster flat = canvas.Scale() == 1 ? canvas : canvas.Downscaled();
    const std::string path = m_folder + "/" + name + ".png";
    if (!flat.SavePng(path)) {
        throw std::runtime_error("cannot write " + path + ": " + SDL_GetError());
    }
    // Reached only after a successful write, so failed sprites are neither counted nor kept.
    ++m_count;
    if (m_keepImages) {
        m_written.push_back({name, flat});
    }
}

} // namespace blockshot::assetgen
