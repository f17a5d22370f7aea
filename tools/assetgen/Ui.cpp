/*
 * Draws the interface sprites: panels, buttons, icons, a plain tile, a score plate and a soft
 * light. Builders that differ only in size or colour take parameters and are reused under several
 * names, while the icons are drawn one by one. Most canvases are supersampled and reduced on
 * saving, but the white tile, plate and light are drawn at scale 1 and saved as they are.
 */
#include "Families.h"
#include "Gloss.h"

#include <cmath>

namespace blockshot::assetgen {

namespace {

constexpr int Fine = 3;

Raster Panel(int width, int height, float radius, Rgba fill, float alpha) {
    Raster c(width, height, Fine);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const RoundRect body{3.0f, 3.0f, w - 6.0f, h - 6.0f, radius};
    c.Fill(body, [&](float, float v) { return WithAlpha(Mix(Lighter(fill, 0.1f), fill, Clamp01(v / h)), alpha); });
    // The border's centre line is inset 5 and its width is 4, so it covers insets 3 to 7 and its
    // outer side meets the body's edge. Taking 2 off the radius keeps the corners concentric.
    c.Fill(Stroke<RoundRect>{{5.0f, 5.0f, w - 10.0f, h - 10.0f, radius - 2.0f}, 4.0f}, Hex(0x9aa8ff, 0.75f));
    return c;
}

Raster Button(Rgba colour) {
    Raster c(400, 120, Fine);
    // The face ends at y = 108 of 120, leaving more room below it than the 4 pixels above.
    DrawGlossyRect(c, {4.0f, 4.0f, 392.0f, 104.0f, 36.0f}, {colour, 10.0f, 0.0f, Hex(0xffffff), 0.3f});
    return c;
}

Raster Close() {
    Raster c(100, 100, Fine);
    DrawGlossyCircle(c, {50.0f, 47.0f, 42.0f}, {Hex(0xff5252), 5.0f, 4.0f, Hex(0xffffff), 0.35f});
    // The strokes cross at (50, 47), the disc's centre rather than the canvas's, so the cross and
    // disc must be moved together.
    c.Fill(Segment{{35.0f, 32.0f}, {65.0f, 62.0f}, 6.0f}, Hex(0xffffff));
    c.Fill(Segment{{65.0f, 32.0f}, {35.0f, 62.0f}, 6.0f}, Hex(0xffffff));
    return c;
}

Raster Lock() {
    Raster c(96, 96, Fine);
    const Rgba metal = Hex(0xd8dde8);
    // The rectangle cuts the ring off at y = 44, leaving the shackle's arch. The two posts below
    // continue its sides, and the body drawn later covers their lower ends.
    c.Fill(Intersection<Ring, RoundRect>{{48.0f, 40.0f, 19.0f, 9.0f}, {0.0f, 0.0f, 96.0f, 44.0f, 0.0f}}, metal);
    c.Fill(RoundRect{24.0f, 36.0f, 9.0f, 14.0f, 0.0f}, metal);
    c.Fill(RoundRect{63.0f, 36.0f, 9.0f, 14.0f, 0.0f}, metal);
    const RoundRect body{16.0f, 44.0f, 64.0f, 46.0f, 10.0f};
    // The same shape set 4 pixels lower shows as a dark lip beneath the body.
    c.Fill(RoundRect{16.0f, 48.0f, 64.0f, 46.0f, 10.0f}, Hex(0x9a6a08));
    c.Fill(body, [](float, float v) { return Mix(Hex(0xffe07a), Hex(0xf0a81c), Clamp01((v - 44.0f) / 46.0f)); });
    c.Fill(Circle{48.0f, 62.0f, 7.0f}, Hex(0x5a3a06));
    c.Fill(RoundRect{45.0f, 62.0f, 6.0f, 16.0f, 3.0f}, Hex(0x5a3a06));
    return c;
}

Raster Check() {
    Raster c(80, 80, Fine);
    DrawGlossyCircle(c, {40.0f, 38.0f, 33.0f}, {Hex(0x32c864), 4.0f, 3.0f, Hex(0xffffff), 0.35f});
    // Both strokes meet at (35, 51), where their round caps make a smooth corner.
    c.Fill(Segment{{24.0f, 40.0f}, {35.0f, 51.0f}, 5.0f}, Hex(0xffffff));
    c.Fill(Segment{{35.0f, 51.0f}, {57.0f, 27.0f}, 5.0f}, Hex(0xffffff));
    return c;
}

Raster Ad() {
    Raster c(80, 80, Fine);
    DrawGlossyRect(c, {6.0f, 12.0f, 68.0f, 52.0f, 14.0f}, {Hex(0xa04af0), 5.0f, 3.0f, Hex(0xffffff), 0.3f});
    // The triangle's centre of mass is near (39, 38), close to the plate's centre at (40, 38), so
    // it looks centred although its box sits to the right.
    c.Fill(Polygon{{{32.0f, 26.0f}, {54.0f, 38.0f}, {32.0f, 50.0f}}}, Hex(0xffffff));
    return c;
}

// The touch pause control: a faint disc like the page's own full-screen button, so it reads
// as part of the frame around the field rather than as something falling in it.
Raster Pause() {
    Raster c(96, 96, Fine);
    c.Fill(Circle{48.0f, 48.0f, 45.0f}, Hex(0x2c3166, 0.75f));
    c.Fill(Ring{48.0f, 48.0f, 43.0f, 3.0f}, Hex(0x9aa8ff, 0.6f));
    // The bars span x 33 to 43 and 53 to 63, leaving a gap as wide as a bar, centred on 48.
    c.Fill(RoundRect{33.0f, 29.0f, 10.0f, 38.0f, 3.0f}, Hex(0xffffff, 0.9f));
    c.Fill(RoundRect{53.0f, 29.0f, 10.0f, 38.0f, 3.0f}, Hex(0xffffff, 0.9f));
    return c;
}

Raster White() {
    Raster c(8, 8, 1);
    c.VerticalGradient(Hex(0xffffff), Hex(0xffffff));
    return c;
}

// The run's score plate: opaque, so it is drawn as a plain copy, with a bright line along its
// lower edge where the rows slide out from under it.
Raster HudPlate() {
    Raster c(64, 60, 1);
    c.VerticalGradient(Hex(0x0d0f26), Hex(0x05060f));
    // Fills the last 3 of the 60 rows, so it must move if the plate's height changes.
    c.Fill(RoundRect{0.0f, 57.0f, 64.0f, 3.0f, 0.0f}, Hex(0x5480ff));
    return c;
}

Raster Glow() {
    Raster c(128, 128, 1);
    c.Fill(Circle{64.0f, 64.0f, 64.0f}, [](float u, float v) {
        const float r = Clamp01(std::hypot(u - 64.0f, v - 64.0f) / 64.0f);
        // The colour stays white and only alpha falls, by the square: halfway out it is 0.25, and
        // at the rim it reaches zero, so the circle has no visible edge.
        return Rgba{1.0f, 1.0f, 1.0f, (1.0f - r) * (1.0f - r)};
    });
    return c;
}

} // namespace

// Each name becomes a PNG file name, and a failed save throws before the rest are drawn.
void DrawUi(SpriteWriter& writer) {
    writer.Save("panel", Panel(600, 800, 40.0f, Hex(0x1c1f44), 0.9f));
    // For a list that drops over the menu's buttons and art: nothing of them shows through.
    writer.Save("panel_solid", Panel(600, 300, 40.0f, Hex(0x1c1f44), 1.0f));
    writer.Save("button", Button(Hex(0x3a8bff)));
    writer.Save("button_green", Button(Hex(0x3ccf7f)));
    writer.Save("button_orange", Button(Hex(0xff8a3c)));
    writer.Save("close", Close());
    writer.Save("lock", Lock());
    writer.Save("check", Check());
    writer.Save("ad", Ad());
    writer.Save("pause", Pause());
    writer.Save("cell", Panel(220, 280, 28.0f, Hex(0x2c3166), 0.95f));
    writer.Save("row", Panel(800, 140, 32.0f, Hex(0x2c3166), 0.95f));
    writer.Save("white", White());
    writer.Save("glow", Glow());
    writer.Save("badge_gold", Button(Hex(0xffc83a)));
    writer.Save("hud_plate", HudPlate());
}

} // namespace blockshot::assetgen
