/*
 * Paints seven ship sprites in code and hands each one to the sprite writer. A ship function makes
 * a fresh canvas, lays down the exhaust flames, then the wings and hull, then the details, so draw
 * order decides what covers what. Coordinates are sprite pixels with y growing towards the tail,
 * and the designs balance about the line x = 100. The small helpers hold the shared look: a
 * mirrored outline, a rimmed and shaded hull, a flame and a glass cockpit.
 */
#include "Families.h"

#include <cmath>

namespace blockshot::assetgen {

namespace {

constexpr int ShipWidth = 200;
constexpr int ShipHeight = 240;
constexpr int Fine = 3;

// Body paint: lit from the upper left, a touch darker towards the tail.
auto BodyPaint(Rgba light, Rgba dark) {
    // The colours are captured by value because the returned function is used after this call has
    // ended. At the centre line, t runs from 0.08 at v = 20 to 0.88 at v = 220; moving 50 pixels
    // to the right adds another 0.1.
    return [light, dark](float u, float v) {
        const float t = Clamp01((v - 20.0f) / 200.0f * 0.8f + (u - 60.0f) / 200.0f * 0.4f);
        return Mix(light, dark, t);
    };
}

// Layers a halo, a shaded body and a small bright core. Size is the body's half height, so size 20
// at cy 212 spans y 192 to 232, and the core sits 5 pixels higher. Callers draw it before the
// hull, which then hides any part it overlaps.
void DrawFlame(Raster& canvas, float cx, float cy, float size) {
    canvas.Glow(Circle{cx, cy, size * 0.6f}, Hex(0xff9a2e, 0.5f), size * 0.9f);
    canvas.Fill(Ellipse{cx, cy, size * 0.62f, size}, [&](float, float v) {
        return Mix(Hex(0xffe27a), Hex(0xff7a1e), Clamp01((v - (cy - size)) / (2.0f * size)));
    });
    canvas.Fill(Ellipse{cx, cy - size * 0.25f, size * 0.28f, size * 0.5f}, Hex(0xfffbe6, 0.9f));
}

// The gradient is measured from the top of the glass to its bottom, so ry must not be zero. The
// highlight is scaled from the glass and shifted up and left, which keeps it in place at any
// cockpit size.
void DrawCockpit(Raster& canvas, const Ellipse& glass) {
    canvas.Fill(glass, [&](float, float v) {
        return Mix(Hex(0xe8fbff), Hex(0x4a7fd0), Clamp01((v - (glass.cy - glass.ry)) / (2.0f * glass.ry)));
    });
    canvas.Fill(Ellipse{glass.cx - glass.rx * 0.3f, glass.cy - glass.ry * 0.4f, glass.rx * 0.3f, glass.ry * 0.35f},
                Hex(0xffffff, 0.8f));
}

Polygon Mirror(std::initializer_list<Vec2> rightHalf) {
    // Listed from the nose down the right side; the left side is its mirror image.
    Polygon p{std::vector<Vec2>(rightHalf)};
    // Walks the right half backwards so that the outline continues up the left side without
    // crossing itself. For Arrow, (128, 174) gives (72, 174) and then (186, 196) gives (14, 196).
    for (auto it = rightHalf.end(); it != rightHalf.begin();) {
        --it;
        // Points on the centre line are their own mirror image, and adding them again would repeat
        // a corner. The exact comparison works because callers write such points as the literal
        // 100.0f.
        if (it->x != 100.0f) {
            p.points.push_back({200.0f - it->x, it->y});
        }
    }
    return p;
}

void DrawHull(Raster& canvas, const Polygon& hull, Rgba light, Rgba dark, Rgba edge) {
    // The stroke straddles the edge and the body paint then covers its inner half, leaving 2.5 of
    // the 5 pixels as a rim outside the hull. Swapping the two fills would draw the rim over the
    // body.
    canvas.Fill(Stroke<Polygon>{hull, 5.0f}, edge);
    canvas.Fill(hull, BodyPaint(light, dark));
}

Raster Arrow() {
    Raster c(ShipWidth, ShipHeight, Fine);
    DrawFlame(c, 100.0f, 212.0f, 20.0f);
    const Polygon hull = Mirror({{100.0f, 12.0f}, {186.0f, 196.0f}, {128.0f, 174.0f}, {100.0f, 200.0f}});
    DrawHull(c, hull, Hex(0x8fe6ff), Hex(0x2aa6e8), Hex(0x1a6fb0));
    const Polygon canopy = Mirror({{100.0f, 72.0f}, {118.0f, 140.0f}, {100.0f, 140.0f}});
    c.Fill(canopy, Hex(0xffffff));
    return c;
}

Raster TwinHull() {
    Raster c(ShipWidth, ShipHeight, Fine);
    DrawFlame(c, 58.0f, 214.0f, 15.0f);
    DrawFlame(c, 142.0f, 214.0f, 15.0f);
    const Polygon wing = Mirror({{100.0f, 110.0f}, {188.0f, 150.0f}, {188.0f, 172.0f}, {100.0f, 160.0f}});
    DrawHull(c, wing, Hex(0x9af5b8), Hex(0x2fb866), Hex(0x17703c));
    // Each hull is symmetric about its own x rather than about 100, so its five points are listed
    // in full instead of going through Mirror. Both come after the wing to cover its middle
    // sections.
    for (float x : {58.0f, 142.0f}) {
        const Polygon hull{{{x, 18.0f}, {x + 20.0f, 70.0f}, {x + 20.0f, 200.0f}, {x - 20.0f, 200.0f}, {x - 20.0f, 70.0f}}};
        DrawHull(c, hull, Hex(0xb7ffcf), Hex(0x35c070), Hex(0x17703c));
        c.Fill(RoundRect{x - 6.0f, 90.0f, 12.0f, 80.0f, 6.0f}, Hex(0xffffff, 0.35f));
    }
    // The glass spans x 82 to 118 and so fits in the gap between the hulls, whose inner sides are
    // at 78 and 122.
    DrawCockpit(c, {100.0f, 128.0f, 18.0f, 26.0f});
    return c;
}

Raster Delta() {
    Raster c(ShipWidth, ShipHeight, Fine);
    DrawFlame(c, 100.0f, 200.0f, 20.0f);
    const Polygon hull = Mirror({{100.0f, 18.0f}, {194.0f, 188.0f}, {100.0f, 166.0f}});
    DrawHull(c, hull, Hex(0xe5a8ff), Hex(0x9b3fe0), Hex(0x5d1e94));
    const Polygon spine = Mirror({{100.0f, 40.0f}, {112.0f, 160.0f}, {100.0f, 170.0f}});
    c.Fill(spine, Hex(0xffffff, 0.5f));
    DrawCockpit(c, {100.0f, 104.0f, 13.0f, 30.0f});
    return c;
}

Raster Saucer() {
    Raster c(ShipWidth, ShipHeight, Fine);
    DrawFlame(c, 100.0f, 196.0f, 18.0f);
    // The mast runs down to y = 80, where the cockpit drawn last hides its foot, since the glass
    // starts at y = 76.
    c.Fill(Segment{{100.0f, 30.0f}, {100.0f, 80.0f}, 3.0f}, Hex(0xd8dff0));
    c.Glow(Circle{100.0f, 28.0f, 6.0f}, Hex(0xff5a5a, 0.6f), 6.0f);
    c.Fill(Circle{100.0f, 28.0f, 7.0f}, Hex(0xff6464));
    const Ellipse disc{100.0f, 140.0f, 92.0f, 44.0f};
    // A slightly larger ellipse set 6 pixels lower gives the disc a thick underside. At the centre
    // it shows from y 184 to 192, while its top at 100 stays hidden behind the disc's top at 96.
    c.Fill(Ellipse{100.0f, 146.0f, 94.0f, 46.0f}, Hex(0x8a4a08));
    c.Fill(disc, [&](float, float v) { return Mix(Hex(0xffe08a), Hex(0xf08c1a), Clamp01((v - 96.0f) / 88.0f)); });
    for (int i = 0; i < 7; ++i) {
        const float x = 34.0f + static_cast<float>(i) * 22.0f;
        // Half a sine wave bends the row of lights along the front of the disc: y is 150 at i = 0,
        // about 164 at i = 3 and back to about 150 at i = 6.
        const float y = 150.0f + 14.0f * std::sin(static_cast<float>(i) * 0.52f);
        c.Fill(Circle{x, y, 5.5f}, Hex(0xfffbe0));
    }
    DrawCockpit(c, {100.0f, 112.0f, 42.0f, 36.0f});
    return c;
}

Raster Gunship() {
    Raster c(ShipWidth, ShipHeight, Fine);
    DrawFlame(c, 78.0f, 214.0f, 16.0f);
    DrawFlame(c, 122.0f, 214.0f, 16.0f);
    const Polygon wing = Mirror({{100.0f, 90.0f}, {196.0f, 168.0f}, {196.0f, 192.0f}, {100.0f, 180.0f}});
    DrawHull(c, wing, Hex(0xff9a8a), Hex(0xc8322c), Hex(0x7a1a18));
    for (float x : {34.0f, 166.0f}) {
        c.Fill(RoundRect{x - 12.0f, 50.0f, 24.0f, 120.0f, 8.0f}, Hex(0x3a3f52));
        // Shading by distance from the centre line makes the two pods mirror images: the inner
        // edges at 42 and 158 both give 0.58, and the outer edges at 26 and 174 both give 0.74.
        c.Fill(RoundRect{x - 8.0f, 54.0f, 16.0f, 112.0f, 6.0f},
               [](float u, float) { return Mix(Hex(0xd6dbe8), Hex(0x7c8398), Clamp01(std::fabs(u - 100.0f) / 100.0f)); });
        c.Fill(RoundRect{x - 5.0f, 38.0f, 10.0f, 20.0f, 3.0f}, Hex(0x4a5066));
    }
    const Polygon hull = Mirror({{100.0f, 22.0f}, {132.0f, 40.0f}, {150.0f, 90.0f}, {146.0f, 204.0f}, {100.0f, 200.0f}});
    DrawHull(c, hull, Hex(0xff8a7a), Hex(0xd83a30), Hex(0x7a1a18));
    c.Fill(RoundRect{84.0f, 150.0f, 32.0f, 40.0f, 8.0f}, Hex(0x7a1a18, 0.5f));
    DrawCockpit(c, {100.0f, 84.0f, 22.0f, 30.0f});
    return c;
}

Raster Stealth() {
    Raster c(ShipWidth, ShipHeight, Fine);
    DrawFlame(c, 78.0f, 206.0f, 12.0f);
    DrawFlame(c, 122.0f, 206.0f, 12.0f);
    const Polygon hull = Mirror({{100.0f, 14.0f}, {196.0f, 168.0f}, {150.0f, 152.0f}, {130.0f, 198.0f}, {100.0f, 178.0f}});
    // The glow goes down before the rim and body so that they cover whatever part of it falls
    // inside the hull.
    c.Glow(hull, Hex(0x6ff0ff, 0.45f), 8.0f);
    c.Fill(Stroke<Polygon>{hull, 6.0f}, Hex(0x8ff6ff));
    c.Fill(hull, BodyPaint(Hex(0x6a7096), Hex(0x2a2e48)));
    const Polygon facet = Mirror({{100.0f, 30.0f}, {150.0f, 130.0f}, {100.0f, 110.0f}});
    c.Fill(facet, Hex(0xffffff, 0.12f));
    const Polygon visor = Mirror({{100.0f, 70.0f}, {114.0f, 104.0f}, {100.0f, 112.0f}});
    c.Glow(visor, Hex(0x6ff0ff, 0.6f), 5.0f);
    c.Fill(visor, Hex(0xb8fbff));
    return c;
}

Raster Sleigh() {
    Raster c(ShipWidth, ShipHeight, Fine);
    DrawFlame(c, 100.0f, 214.0f, 18.0f);
    const Rgba gold = Hex(0xffcf3a);
    for (float x : {36.0f, 164.0f}) {
        c.Fill(Segment{{x, 44.0f}, {x, 206.0f}, 6.0f}, gold);
        // Points from a runner towards the centre line, so one ring formula serves both sides. On
        // the left the ring is centred at x = 50 with radius 14, and its band passes through the
        // runner at x = 36.
        const float inward = x < 100.0f ? 1.0f : -1.0f;
        c.Fill(Ring{x + inward * 14.0f, 44.0f, 14.0f, 10.0f}, gold);
    }
    // The bars span both runners, but the body painted afterwards leaves only their outer ends
    // showing.
    for (float y : {86.0f, 168.0f}) {
        c.Fill(Segment{{36.0f, y}, {164.0f, y}, 4.0f}, Hex(0xc89a1c));
    }
    const RoundRect body{52.0f, 54.0f, 96.0f, 150.0f, 34.0f};
    c.Fill(Stroke<RoundRect>{body, 10.0f}, Hex(0xffffff));
    c.Fill(body, [](float, float v) { return Mix(Hex(0xff5a5a), Hex(0xc01a2a), Clamp01((v - 54.0f) / 150.0f)); });
    c.Fill(RoundRect{66.0f, 136.0f, 30.0f, 30.0f, 5.0f}, Hex(0x2fae5a));
    c.Fill(RoundRect{100.0f, 142.0f, 34.0f, 28.0f, 5.0f}, Hex(0xffd24a));
    // Each ribbon is centred on its parcel: 78 to 84 on the one from 66 to 96, and 114 to 120 on
    // the one from 100 to 134.
    c.Fill(RoundRect{78.0f, 136.0f, 6.0f, 30.0f, 0.0f}, Hex(0xffd24a));
    c.Fill(RoundRect{114.0f, 142.0f, 6.0f, 28.0f, 0.0f}, Hex(0xd42a2a));
    DrawCockpit(c, {100.0f, 96.0f, 28.0f, 22.0f});
    return c;
}

} // namespace

// Each name becomes the PNG's file name. A failed save throws, so the sprites after it are not
// drawn.
void DrawShips(SpriteWriter& writer) {
    writer.Save("101", Arrow());
    writer.Save("102", TwinHull());
    writer.Save("103", Delta());
    writer.Save("104", Saucer());
    writer.Save("105", Gunship());
    writer.Save("106", Stealth());
    writer.Save("401", Sleigh());
}

} // namespace blockshot::assetgen
