#pragma once

#include "Raster.h"

#include <functional>
#include <string>

namespace blockshot::assetgen {

// How a line of display text is dressed: a glow, a drop shadow, an outline and a fill.
struct TextStyle {
    std::function<Rgba(float, float)> fill = [](float, float) { return Rgba{1.0f, 1.0f, 1.0f, 1.0f}; };
    Rgba outline = Hex(0x000000);
    float outlineWidth = 0.0f;
    Rgba glow{};
    float glowRadius = 0.0f;
    Rgba shadow{};
    Vec2 shadowOffset{};
    Rgba cap{};            // a snow cap along the tops of the letters
    float capDepth = 0.0f; // sprite pixels
};

// Renders text with the game font into canvases. Sizes are sprite pixels; the font is opened
// at the canvas's fine scale so the letters are as smooth as the shapes around them.
class TextArt {
public:
    explicit TextArt(std::string fontPath);

    // Draws `text` centred at (cx, cy), shrunk if needed so it fits within maxWidth.
    // Returns false (with SDL's error set) when the font cannot be used.
    bool Draw(Raster& canvas, const std::string& text, float cx, float cy, float size, float maxWidth,
              const TextStyle& style) const;

    // Width in sprite pixels of `text` at `size`; 0 when the font cannot be used.
    float Width(const std::string& text, float size) const;

private:
    std::string m_fontPath;
};

} // namespace blockshot::assetgen
