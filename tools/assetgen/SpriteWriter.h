#pragma once

#include "Raster.h"

#include <string>
#include <vector>

namespace blockshot::assetgen {

// Saves finished sprites as OUTDIR/Sprites/<name>.png and remembers what it wrote, so the
// driver can report the set and draw a contact sheet of it.
class SpriteWriter {
public:
    struct Written {
        std::string name;
        Raster image;
    };

    SpriteWriter(std::string spriteFolder, bool keepImages);

    // Throws std::runtime_error naming the file when it cannot be written.
    void Save(const std::string& name, const Raster& canvas);

    const std::vector<Written>& WrittenSprites() const { return m_written; }
    int Count() const { return m_count; }

private:
    std::string m_folder;
    bool m_keepImages;
    int m_count = 0;
    std::vector<Written> m_written;
};

} // namespace blockshot::assetgen
