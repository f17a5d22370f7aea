#include "Families.h"
#include "Rng.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace blockshot::assetgen {

namespace {

constexpr int Fine = 2;
constexpr float Tau = 6.2831853f;

// A small white-gold burst where a bullet strikes.
Raster Hit(int frame) {
    Raster c(96, 96, Fine);
    const float t = static_cast<float>(frame) / 4.0f;
    const float fade = 1.0f - 0.75f * t;
    if (frame <= 2) {
        const Circle flash{48.0f, 48.0f, 16.0f * (1.0f - t)};
        c.Glow(flash, Hex(0xfff2b0, 0.7f * fade), 10.0f);
        c.Fill(flash, Hex(0xffffff, fade));
    }
    for (int i = 0; i < 8; ++i) {
        const float angle = static_cast<float>(i) * Tau / 8.0f + 0.2f;
        const Vec2 dir{std::cos(angle), std::sin(angle)};
        const float inner = 6.0f + 26.0f * t;
        const float outer = 16.0f + 26.0f * t + (i % 2 == 0 ? 6.0f : 0.0f);
        const Segment ray{Vec2{48.0f, 48.0f} + dir * inner, Vec2{48.0f, 48.0f} + dir * outer, 3.2f * (1.0f - t) + 1.0f};
        c.Glow(ray, Hex(0xffc23a, 0.5f * fade), 4.0f);
        c.Fill(ray, Hex(0xfff6d0, fade));
    }
    return c;
}

// A block bursting: a widening ring and a spray of bright particles.
Raster Boom(int frame) {
    Raster c(256, 256, Fine);
    const float t = static_cast<float>(frame) / 6.6f;
    const float fade = 1.0f - std::pow(t, 1.5f);
    if (frame <= 2) {
        const Circle core{128.0f, 128.0f, 40.0f * (1.0f - t)};
        c.Glow(core, Hex(0xffe08a, 0.6f), 22.0f);
        c.Fill(core, Hex(0xffffff, 0.9f));
    }
    const Ring ring{128.0f, 128.0f, 30.0f + 80.0f * t, 16.0f * (1.0f - t) + 2.0f};
    c.Glow(ring, Hex(0xffa83a, 0.45f * fade), 10.0f);
    c.Fill(ring, Hex(0xfff0c0, fade));
    const std::array<Rgba, 5> palette{Hex(0x5ae0ff), Hex(0xff6ad0), Hex(0xffe066), Hex(0x7dff9a), Hex(0xffffff)};
    Rng rng(256);
    for (int i = 0; i < 20; ++i) {
        const float angle = rng.Range(0.0f, Tau);
        const float reach = rng.Range(40.0f, 110.0f) * t + 14.0f;
        const float r = rng.Range(4.0f, 8.0f) * (1.0f - 0.7f * t) + 1.0f;
        const Circle bit{128.0f + std::cos(angle) * reach, 128.0f + std::sin(angle) * reach, r};
        const Rgba colour = palette[static_cast<std::size_t>(i) % palette.size()];
        c.Glow(bit, WithAlpha(colour, 0.5f * fade), 5.0f);
        c.Fill(bit, WithAlpha(colour, fade));
    }
    return c;
}

// The ship going up: a fireball that swells and darkens to smoke, a shock ring and
// shards of hull.
Raster PlayerDeath(int frame) {
    Raster c(320, 320, Fine);
    const float t = static_cast<float>(frame) / 6.6f;
    const float fade = 1.0f - std::pow(t, 1.3f);
    Rng rng(320);
    const Ring shock{160.0f, 160.0f, 40.0f + 110.0f * t, 10.0f * (1.0f - t) + 2.0f};
    c.Glow(shock, Hex(0x8fe6ff, 0.4f * fade), 8.0f);
    c.Fill(shock, Hex(0xe0fbff, 0.9f * fade));
    for (int i = 0; i < 9; ++i) {
        const float angle = rng.Range(0.0f, Tau);
        const float reach = rng.Range(0.0f, 50.0f) * (0.4f + t);
        const float r = rng.Range(26.0f, 44.0f) * (0.5f + 0.7f * t);
        const Circle puff{160.0f + std::cos(angle) * reach, 160.0f + std::sin(angle) * reach, r};
        const Rgba hot = Mix(Hex(0xffe680), Hex(0xff5a1e), Clamp01(t * 1.4f));
        const Rgba colour = Mix(hot, Hex(0x4a4058), Clamp01((t - 0.45f) * 1.8f));
        c.Glow(puff, WithAlpha(hot, 0.35f * fade), 14.0f);
        c.Fill(puff, WithAlpha(colour, 0.85f * fade), 6.0f);
    }
    if (frame <= 3) {
        const Circle core{160.0f, 160.0f, 30.0f * (1.0f - t)};
        c.Fill(core, Hex(0xffffff, 0.9f), 8.0f);
    }
    for (int i = 0; i < 12; ++i) {
        const float angle = static_cast<float>(i) * Tau / 12.0f + rng.Range(-0.2f, 0.2f);
        const float reach = 30.0f + 120.0f * t * rng.Range(0.7f, 1.1f);
        const Vec2 at{160.0f + std::cos(angle) * reach, 160.0f + std::sin(angle) * reach};
        const float size = rng.Range(6.0f, 11.0f);
        const Polygon shard{{{at.x, at.y - size}, {at.x + size * 0.8f, at.y + size * 0.6f}, {at.x - size * 0.7f, at.y + size * 0.5f}}};
        c.Fill(Transformed(shard, at, angle + t * 4.0f, 1.0f, {}), Hex(0x6ad8ff, fade));
    }
    return c;
}

struct Banner {
    const char* text;
    Rgba colour;
};

Raster Excellent(const TextArt& text, const Banner& banner) {
    Raster c(700, 200, Fine);
    TextStyle style;
    const Rgba colour = banner.colour;
    style.fill = [colour](float, float v) { return Mix(Hex(0xffffff), colour, Clamp01((v - 60.0f) / 90.0f)); };
    style.outline = Darker(colour, 0.65f);
    style.outlineWidth = 7.0f;
    style.glow = colour;
    style.glowRadius = 14.0f;
    style.shadow = Hex(0x000000, 0.4f);
    style.shadowOffset = {4.0f, 6.0f};
    if (!text.Draw(c, banner.text, 350.0f, 100.0f, 104.0f, 620.0f, style)) {
        throw std::runtime_error(std::string("cannot render the banner \"") + banner.text + "\" with the game font");
    }
    return c;
}

} // namespace

void DrawEffects(SpriteWriter& writer, const TextArt& text) {
    for (int f = 1; f <= 4; ++f) {
        writer.Save("hit_" + std::to_string(f), Hit(f));
    }
    for (int f = 1; f <= 6; ++f) {
        writer.Save("boom_" + std::to_string(f), Boom(f));
    }
    for (int f = 1; f <= 6; ++f) {
        writer.Save("playerdeath_" + std::to_string(f), PlayerDeath(f));
    }
    const std::array<Banner, 5> banners{{{"GOOD!", Hex(0x3ee07a)},
                                         {"GREAT!", Hex(0x3ac8ff)},
                                         {"EXCELLENT!", Hex(0xffb21e)},
                                         {"AMAZING!", Hex(0xff4ad0)},
                                         {"UNSTOPPABLE!", Hex(0xff4a3a)}}};
    for (std::size_t i = 0; i < banners.size(); ++i) {
        writer.Save("excellent_" + std::to_string(i + 1), Excellent(text, banners[i]));
    }
}

} // namespace blockshot::assetgen
