#include "Families.h"
#include "Rng.h"

namespace blockshot::assetgen {

void DrawBackground(SpriteWriter& writer) {
    Raster c(1080, 1920, 1);
    c.VerticalGradient(Hex(0x111330), Hex(0x281a52));
    Rng rng(1920);
    for (int i = 0; i < 520; ++i) {
        const float x = rng.Range(0.0f, 1080.0f);
        const float y = rng.Range(0.0f, 1920.0f);
        const float size = rng.Unit();
        const float radius = 0.8f + 2.0f * size * size;
        const float alpha = rng.Range(0.35f, 1.0f);
        const Rgba tint = Mix(Hex(0xcfe0ff), Hex(0xfff2d0), rng.Unit());
        if (radius > 2.2f) {
            c.Glow(Circle{x, y, radius * 0.5f}, WithAlpha(tint, alpha * 0.35f), radius * 2.5f);
        }
        c.Fill(Circle{x, y, radius}, WithAlpha(tint, alpha), 1.0f);
    }
    writer.Save("background", c);
}

} // namespace blockshot::assetgen
