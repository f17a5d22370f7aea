#include "ContactSheet.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

namespace blockshot::assetgen {

void WriteContactSheet(const SpriteWriter& writer, const TextArt& text, const std::string& path) {
    constexpr int Cell = 150;
    constexpr int Label = 18;
    constexpr int Columns = 12;
    const auto& sprites = writer.WrittenSprites();
    const int rows = (static_cast<int>(sprites.size()) + Columns - 1) / Columns;
    Raster sheet(Columns * Cell, rows * (Cell + Label), 1);
    sheet.VerticalGradient(Hex(0x141632), Hex(0x241a4a));
    TextStyle caption;
    caption.fill = [](float, float) { return Hex(0xb8c0e0); };
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const Raster& image = sprites[i].image;
        const int col = static_cast<int>(i) % Columns;
        const int row = static_cast<int>(i) / Columns;
        const float fit = std::min(1.0f, static_cast<float>(Cell - 10) /
                                              static_cast<float>(std::max(image.Width(), image.Height())));
        const float w = static_cast<float>(image.Width()) * fit;
        const float h = static_cast<float>(image.Height()) * fit;
        const float x0 = static_cast<float>(col * Cell) + (static_cast<float>(Cell) - w) * 0.5f;
        const float y0 = static_cast<float>(row * (Cell + Label)) + (static_cast<float>(Cell) - h) * 0.5f;
        const RoundRect area{x0, y0, w, h, 0.0f};
        sheet.Fill(area, [&](float u, float v) { return image.Sample((u - x0) / fit, (v - y0) / fit); });
        text.Draw(sheet, sprites[i].name, static_cast<float>(col * Cell) + Cell * 0.5f,
                  static_cast<float>(row * (Cell + Label) + Cell + Label / 2 - 2), 12.0f, Cell - 4.0f, caption);
    }
    if (!sheet.SavePng(path)) {
        throw std::runtime_error("cannot write " + path + ": " + SDL_GetError());
    }
}

} // namespace blockshot::assetgen
