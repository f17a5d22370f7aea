/*
 * Draws a line of styled text by turning SDL_ttf's glyphs into a coverage mask and measuring how
 * far each mask pixel lies from the ink. Glow, shadow, outline, fill and snow cap are then painted
 * from the mask and those distances, from back to front. Work is done in the canvas's fine pixels,
 * so style sizes are multiplied by its scale first. Failures return before anything is painted,
 * which leaves the canvas untouched.
 */
#include "TextArt.h"

#include "DistanceField.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace blockshot::assetgen {

namespace {

// Lets unique_ptr close the font on every return path, and also when reset swaps in a smaller
// size.
struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

struct SurfaceFreer {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// Snow on the letters: in every column, the topmost band of the outlined glyphs, with a
// gentle wave so it does not look ruled.
void DrawCap(Raster& canvas, const std::vector<float>& shape, int width, int height, int originX, int originY,
             const TextStyle& style) {
    std::vector<float> cap(shape.size(), 0.0f);
    const float depth = style.capDepth * static_cast<float>(canvas.Scale());
    for (int x = 0; x < width; ++x) {
        int top = -1;
        for (int y = 0; y < height; ++y) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            if (top < 0 && shape[i] >= 0.5f) {
                top = y;
            }
            if (top >= 0) {
                // Varies the cap between 0.4 and 1.0 of its depth, repeating about every 126 fine
                // pixels.
                const float wave = 0.7f + 0.3f * std::sin(static_cast<float>(x) * 0.05f);
                // How much snow remains at this row. It shrinks by one per row, so clamping it
                // softens the last row, and once it reaches zero the rest of the column can be
                // skipped.
                const float inside = depth * wave - static_cast<float>(y - top);
                if (inside <= 0.0f) {
                    break;
                }
                cap[i] = shape[i] * Clamp01(inside);
            }
        }
    }
    canvas.FillMask(cap, width, height, originX, originY, style.cap);
}

} // namespace

TextArt::TextArt(std::string fontPath) : m_fontPath(std::move(fontPath)) {}

bool TextArt::Draw(Raster& canvas, const std::string& text, float cx, float cy, float size, float maxWidth,
                   const TextStyle& style) const {
    const int scale = canvas.Scale();
    const float fs = static_cast<float>(scale);
    int points = static_cast<int>(size * fs);
    std::unique_ptr<TTF_Font, FontCloser> font(TTF_OpenFont(m_fontPath.c_str(), points));
    if (!font) {
        return false;
    }
    int textW = 0;
    int textH = 0;
    TTF_SizeUTF8(font.get(), text.c_str(), &textW, &textH);
    // The outline takes space on both sides of the glyphs, so it comes off the allowed width; glow
    // and shadow are not counted. With maxWidth 200, outline 5 and scale 3, room is 570, and text
    // 760 wide at 120 points is reopened at 90.
    const float room = (maxWidth - 2.0f * style.outlineWidth) * fs;
    if (static_cast<float>(textW) > room) {
        points = static_cast<int>(static_cast<float>(points) * room / static_cast<float>(textW));
        font.reset(TTF_OpenFont(m_fontPath.c_str(), points));
        if (!font) {
            return false;
        }
    }
    std::unique_ptr<SDL_Surface, SurfaceFreer> rendered(
        TTF_RenderUTF8_Blended(font.get(), text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!rendered) {
        return false;
    }
    // This format stores the bytes as R, G, B, A on any platform, which is why the loop below can
    // read coverage from the fourth byte. Rows are stepped by pitch because SDL may pad them.
    std::unique_ptr<SDL_Surface, SurfaceFreer> glyphs(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!glyphs) {
        return false;
    }

    // The mask gets a margin wide enough for the outline, the shadow and the glow.
    const float reach = style.outlineWidth + style.glowRadius * 2.0f + std::max(std::fabs(style.shadowOffset.x),
                                                                                 std::fabs(style.shadowOffset.y));
    const int pad = static_cast<int>(std::ceil(reach * fs)) + 2;
    const int mw = glyphs->w + 2 * pad;
    const int mh = glyphs->h + 2 * pad;
    std::vector<float> fill(static_cast<std::size_t>(mw) * mh, 0.0f);
    for (int y = 0; y < glyphs->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(glyphs->pixels) + static_cast<std::ptrdiff_t>(y) * glyphs->pitch;
        for (int x = 0; x < glyphs->w; ++x) {
            fill[static_cast<std::size_t>(y + pad) * mw + x + pad] = static_cast<float>(row[x * 4 + 3]) / 255.0f;
        }
    }
    const std::vector<float> distance = DistanceOutside(fill, mw, mh);

    // The font's line box sits a little high on the visible glyphs; centre on the ink instead.
    const int originX = static_cast<int>(cx * fs) - mw / 2;
    // The descent is normally negative, so this raises the text; a descent of -20 lifts it by 10
    // fine pixels.
    const int originY = static_cast<int>(cy * fs) - mh / 2 + static_cast<int>(static_cast<float>(TTF_FontDescent(font.get())) * 0.5f);

    std::vector<float> layer(fill.size());
    const float outline = style.outlineWidth * fs;
    if (style.glowRadius > 0.0f) {
        const float glow = style.glowRadius * fs;
        for (std::size_t i = 0; i < layer.size(); ++i) {
            // Distance past the outline in glow radii. The glow is at its full 0.9 up to the
            // outline's edge and about 0.12 one radius further out.
            const float t = std::max(distance[i] - outline, 0.0f) / glow;
            layer[i] = std::exp(-2.0f * t * t) * 0.9f;
        }
        canvas.FillMask(layer, mw, mh, originX, originY, style.glow);
    }
    for (std::size_t i = 0; i < layer.size(); ++i) {
        // Reuses the glow's buffer for the silhouette that the shadow, outline and cap share. An
        // outline of 12 is solid to 11.5, half covered at 12 and gone at 12.5. Without an outline,
        // the silhouette is the glyphs themselves.
        layer[i] = outline > 0.0f ? Clamp01(outline + 0.5f - distance[i]) : fill[i];
    }
    if (style.shadow.a > 0.0f) {
        canvas.FillMask(layer, mw, mh, originX + static_cast<int>(style.shadowOffset.x * fs),
                        originY + static_cast<int>(style.shadowOffset.y * fs), style.shadow);
    }
    if (outline > 0.0f) {
        canvas.FillMask(layer, mw, mh, originX, originY, style.outline);
    }
    // The outline layer also covers the inside of the letters, so the fill has to follow it.
    canvas.FillMask(fill, mw, mh, originX, originY, style.fill);
    if (style.capDepth > 0.0f) {
        DrawCap(canvas, layer, mw, mh, originX, originY, style);
    }
    return true;
}

float TextArt::Width(const std::string& text, float size) const {
    std::unique_ptr<TTF_Font, FontCloser> font(TTF_OpenFont(m_fontPath.c_str(), static_cast<int>(size)));
    int w = 0;
    int h = 0;
    if (!font || TTF_SizeUTF8(font.get(), text.c_str(), &w, &h) != 0) {
        return 0.0f;
    }
    return static_cast<float>(w);
}

} // namespace blockshot::assetgen
