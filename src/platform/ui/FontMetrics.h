#pragma once
#include <string>

#include "platform/scene/Math.h"

namespace engine {

// How big a string comes out in the game font: what a label needs to fit its text to its
// rect. The renderer's fonts answer it; a test may answer with a simple rule of its own.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Width and line height in pixels of `text` at `pixelSize`; zero if it cannot be measured.
    virtual Vector2 Measure(const std::string& text, int pixelSize) = 0;
};

}  // namespace engine
