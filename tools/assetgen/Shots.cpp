/*
 * Paints seven projectile sprites on narrow upright canvases and passes each to the sprite writer.
 * The shapes are balanced about x = 30 and mostly built outwards in: a soft glow first, then the
 * coloured body, then a paler core or highlight on top.
 */
#include "Families.h"

#include <cmath>

namespace blockshot::assetgen {

namespace {

constexpr int ShotWidth = 60;
constexpr int ShotHeight = 100;
constexpr int Fine = 4;

Raster Capsule() {
    Raster c(ShotWidth, ShotHeight, Fine);
    // The radius is half the width, which turns the short ends into full half circles. Changing
    // one without the other alters the capsule shape.
    const RoundRect body{19.0f, 14.0f, 22.0f, 72.0f, 11.0f};
    c.Glow(body, Hex(0xffe066, 0.6f), 8.0f);
    c.Fill(body, Hex(0xffe27a));
    c.Fill(RoundRect{25.0f, 20.0f, 10.0f, 58.0f, 5.0f}, Hex(0xfffbe6));
    return c;
}

Raster Laser() {
    Raster c(ShotWidth, ShotHeight, Fine);
    const RoundRect beam{24.0f, 6.0f, 12.0f, 88.0f, 6.0f};
    c.Glow(beam, Hex(0xff3a7a, 0.7f), 10.0f);
    c.Fill(beam, Hex(0xff5a8e));
    c.Fill(RoundRect{27.0f, 10.0f, 6.0f, 80.0f, 3.0f}, Hex(0xffffff));
    return c;
}

Raster TwinDots() {
    Raster c(ShotWidth, ShotHeight, Fine);
    // The centres lie 13 pixels either side of 30, so discs of radius 11 leave a gap of 4 pixels
    // between them.
    for (float x : {17.0f, 43.0f}) {
        const Circle dot{x, 50.0f, 11.0f};
        c.Glow(dot, Hex(0x4fe8ff, 0.6f), 7.0f);
        c.Fill(dot, Hex(0x6ff0ff));
        c.Fill(Circle{x, 48.0f, 5.5f}, Hex(0xffffff));
    }
    return c;
}

Raster Flame() {
    Raster c(ShotWidth, ShotHeight, Fine);
    const Polygon tip{{{30.0f, 6.0f}, {46.0f, 62.0f}, {14.0f, 62.0f}}};
    const Circle bulb{30.0f, 66.0f, 17.0f};
    c.Glow(bulb, Hex(0xff7a1e, 0.6f), 9.0f);
    // Tip and bulb share one paint measured in canvas coordinates, so no seam shows where they
    // overlap. At v = 62 both get t = 0.65.
    auto paint = [](float, float v) { return Mix(Hex(0xffe066), Hex(0xff5a1a), Clamp01((v - 10.0f) / 80.0f)); };
    c.Fill(tip, paint);
    c.Fill(bulb, paint);
    c.Fill(Ellipse{30.0f, 62.0f, 8.0f, 16.0f}, Hex(0xfffbe0));
    return c;
}

Raster PlasmaOrb() {
    Raster c(ShotWidth, ShotHeight, Fine);
    const Circle orb{30.0f, 50.0f, 19.0f};
    c.Glow(orb, Hex(0xc05aff, 0.7f), 9.0f);
    c.Fill(orb, [](float u, float v) {
        // Distance from the centre, 0 in the middle and 1 at the rim. The factor 1.2 below reaches
        // the full outer colour at about 15.8 pixels, inside the 19 pixel edge.
        const float r = std::hypot(u - 30.0f, v - 50.0f) / 19.0f;
        return Mix(Hex(0xffffff), Hex(0xa03aff), Clamp01(r * 1.2f));
    });
    c.Fill(Ring{30.0f, 50.0f, 15.0f, 2.0f}, Hex(0xf0d0ff, 0.7f));
    return c;
}

Raster ArrowShot() {
    Raster c(ShotWidth, ShotHeight, Fine);
    const Rgba green = Hex(0x7dff8a);
    c.Glow(Segment{{30.0f, 12.0f}, {30.0f, 88.0f}, 4.0f}, Hex(0x4fff6a, 0.45f), 8.0f);
    c.Fill(Segment{{30.0f, 30.0f}, {30.0f, 90.0f}, 3.5f}, green);
    // Drawn after the shaft so that the notch at (30, 30) covers the shaft's round upper cap.
    c.Fill(Polygon{{{30.0f, 4.0f}, {46.0f, 36.0f}, {30.0f, 30.0f}, {14.0f, 36.0f}}}, Hex(0xe6ffe8));
    for (float y : {72.0f, 82.0f}) {
        c.Fill(Segment{{30.0f, y}, {20.0f, y + 10.0f}, 2.5f}, green);
        c.Fill(Segment{{30.0f, y}, {40.0f, y + 10.0f}, 2.5f}, green);
    }
    return c;
}

Raster CandyCane() {
    Raster c(ShotWidth, ShotHeight, Fine);
    const RoundRect body{19.0f, 10.0f, 22.0f, 80.0f, 11.0f};
    c.Glow(body, Hex(0xff4a4a, 0.5f), 8.0f);
    c.Fill(body, [](float u, float v) {
        // Lines of equal u + v are diagonals, giving slanted bands 7 units coloured and 9 white in
        // every 16. At (30, 50) the remainder is 4, so it is coloured; at (30, 54) it is 8, so it
        // is white.
        const bool stripe = std::fmod(u + v + 100.0f, 16.0f) < 7.0f;
        return stripe ? Hex(0xe0202a) : Hex(0xffffff);
    });
    c.Fill(RoundRect{24.0f, 14.0f, 6.0f, 70.0f, 3.0f}, Hex(0xffffff, 0.45f));
    return c;
}

} // namespace

void DrawShots(SpriteWriter& writer) {
    writer.Save("201", Capsule());
    writer.Save("202", Laser());
    writer.Save("203", TwinDots());
    writer.Save("204", Flame());
    writer.Save("205", PlasmaOrb());
    writer.Save("206", ArrowShot());
    writer.Save("402", CandyCane());
}

} // namespace blockshot::assetgen
