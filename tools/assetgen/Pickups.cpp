#include "Families.h"
#include "Gloss.h"

#include <cmath>

namespace blockshot::assetgen {

namespace {

constexpr int Fine = 3;
const Rgba IconWhite = Hex(0xffffff);
const Rgba IconShadow = Hex(0x000000, 0.25f);

Raster Badge(int size, Rgba colour) {
    Raster c(size, size, Fine);
    const float half = static_cast<float>(size) * 0.5f;
    DrawGlossyCircle(c, {half, half - 3.0f, half - 8.0f}, {colour, 5.0f, 5.0f, Hex(0xffffff), 0.35f});
    return c;
}

// Icons get a soft dark offset copy under them so white reads on bright badges.
template <class Shape>
void Icon(Raster& c, const Shape& shape, Rgba colour = IconWhite) {
    struct Shifted {
        const Shape& inner;
        float Distance(float u, float v) const { return inner.Distance(u, v - 3.0f); }
        Bounds Box() const {
            const Bounds b = inner.Box();
            return {b.x0, b.y0 + 3.0f, b.x1, b.y1 + 3.0f};
        }
    };
    c.Fill(Shifted{shape}, IconShadow, 2.0f);
    c.Fill(shape, colour);
}

Raster Attack() {
    Raster c = Badge(128, Hex(0xff4646));
    Icon(c, Polygon{{{64.0f, 22.0f}, {74.0f, 36.0f}, {74.0f, 80.0f}, {54.0f, 80.0f}, {54.0f, 36.0f}}});
    Icon(c, RoundRect{40.0f, 78.0f, 48.0f, 10.0f, 5.0f});
    Icon(c, RoundRect{59.0f, 86.0f, 10.0f, 18.0f, 4.0f});
    Icon(c, Circle{64.0f, 106.0f, 6.0f});
    return c;
}

Raster Speed() {
    Raster c = Badge(128, Hex(0xffbe1e));
    Icon(c, Polygon{{{72.0f, 18.0f}, {40.0f, 68.0f}, {62.0f, 68.0f}, {54.0f, 108.0f}, {88.0f, 54.0f}, {66.0f, 54.0f}}});
    return c;
}

Raster More() {
    Raster c = Badge(128, Hex(0x38c866));
    const Vec2 root{64.0f, 98.0f};
    for (float angle : {-0.55f, 0.0f, 0.55f}) {
        const Vec2 dir{std::sin(angle), -std::cos(angle)};
        const Vec2 tip = root + dir * 66.0f;
        const Vec2 side{-dir.y, dir.x};
        Icon(c, Segment{root, root + dir * 50.0f, 5.0f});
        Icon(c, Polygon{{tip, tip - dir * 20.0f + side * 12.0f, tip - dir * 20.0f - side * 12.0f}});
    }
    return c;
}

void SpeakerIcon(Raster& c, Rgba colour) {
    Icon(c, Polygon{{{30.0f, 48.0f}, {44.0f, 48.0f}, {62.0f, 32.0f}, {62.0f, 84.0f}, {44.0f, 68.0f}, {30.0f, 68.0f}}},
         colour);
    for (float r : {16.0f, 28.0f}) {
        Icon(c, Intersection<Ring, RoundRect>{{60.0f, 58.0f, r, 6.0f}, {70.0f, 20.0f, 40.0f, 80.0f, 0.0f}}, colour);
    }
}

void VibrateIcon(Raster& c, Rgba colour) {
    Icon(c, Stroke<RoundRect>{{46.0f, 28.0f, 28.0f, 58.0f, 7.0f}, 6.0f}, colour);
    Icon(c, Circle{60.0f, 77.0f, 3.0f}, colour);
    for (float side : {-1.0f, 1.0f}) {
        const float x = 60.0f + side * 28.0f;
        Icon(c, Segment{{x, 40.0f}, {x + side * 6.0f, 50.0f}, 2.8f}, colour);
        Icon(c, Segment{{x + side * 6.0f, 50.0f}, {x, 60.0f}, 2.8f}, colour);
        Icon(c, Segment{{x, 60.0f}, {x + side * 6.0f, 70.0f}, 2.8f}, colour);
    }
}

Raster Toggle(bool sound, bool on) {
    Raster c = Badge(120, on ? Hex(0x3a82ff) : Hex(0x687088));
    const Rgba colour = on ? IconWhite : Hex(0xc4c8d4);
    if (sound) {
        SpeakerIcon(c, colour);
    } else {
        VibrateIcon(c, colour);
    }
    if (!on) {
        c.Fill(Segment{{30.0f, 28.0f}, {90.0f, 88.0f}, 7.0f}, Hex(0xffffff));
        c.Fill(Segment{{30.0f, 28.0f}, {90.0f, 88.0f}, 4.0f}, Hex(0xff4a4a));
    }
    return c;
}

// The frame every pickup falls in: a bright ring with a soft halo, clear inside, so a
// power-up's badge or a suit's bare ship reads as something to catch, not to shoot. Each of
// its see-through pixels is blended on every frame a pickup falls, so the halo ends where it
// fades from sight and the faint inner line lies within the halo's own band.
Raster PickupRing() {
    Raster c(160, 160, Fine);
    const Ring ring{80.0f, 80.0f, 66.0f, 7.0f};
    c.Halo(ring, Hex(0x9fe8ff, 0.65f), 5.0f);
    c.Fill(ring, [](float, float v) { return Mix(Hex(0xffffff), Hex(0x7fd4ff), Clamp01((v - 14.0f) / 132.0f)); });
    c.Fill(Ring{80.0f, 80.0f, 60.0f, 2.5f}, Hex(0xffffff, 0.35f));
    return c;
}

} // namespace

void DrawPickups(SpriteWriter& writer) {
    writer.Save("pickup_ring", PickupRing());
    writer.Save("attack", Attack());
    writer.Save("speed", Speed());
    writer.Save("more", More());
    writer.Save("toggle_sound_on", Toggle(true, true));
    writer.Save("toggle_vibrate_on", Toggle(false, true));
    writer.Save("toggle_sound_off", Toggle(true, false));
    writer.Save("toggle_vibrate_off", Toggle(false, false));
}

} // namespace blockshot::assetgen
