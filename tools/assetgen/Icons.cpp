#include "Families.h"

#include <array>
#include <filesystem>
#include <stdexcept>

namespace blockshot::assetgen {

namespace {

constexpr float kFullBleedContent = 0.8f;

// The icon is drawn from shapes at every size rather than shrunk from one picture, so the
// 32-pixel one keeps crisp edges. Coordinates are in a 256-unit square.
//
// A full-bleed icon (a phone's home screen, which cuts its own shape out of it) fills the whole
// square with the night sky and keeps the picture inside the middle 80%, the part every mask
// keeps; the plain one is the rounded plate, its corners clear.
Raster DrawIcon(int size, bool fullBleed) {
    Raster canvas(size, size, 3);
    const float full = static_cast<float>(size) / 256.0f;
    const float k = fullBleed ? full * kFullBleedContent : full;
    const float o = fullBleed ? static_cast<float>(size) * (1.0f - kFullBleedContent) * 0.5f : 0.0f;
    auto sky = [full](float, float v) { return Mix(Hex(0x1d2a5e), Hex(0x070a1c), Clamp01(v / (256.0f * full))); };
    if (fullBleed) {
        canvas.Fill(RoundRect{0.0f, 0.0f, 256.0f * full, 256.0f * full, 0.0f}, sky);
    } else {
        canvas.Fill(RoundRect{6.0f * k, 6.0f * k, 244.0f * k, 244.0f * k, 48.0f * k}, sky);
    }
    for (const Circle star : {Circle{52, 168, 3}, Circle{206, 140, 2.5f}, Circle{184, 206, 2}, Circle{70, 220, 2}}) {
        canvas.Fill(Circle{o + star.cx * k, o + star.cy * k, star.radius * k}, Hex(0xdfe8ff, 0.85f));
    }

    struct Block {
        float x;
        Rgba colour;
    };
    const std::array<Block, 3> row{{{26.0f, Hex(0x1fc8e6)}, {98.0f, Hex(0xe0409f)}, {170.0f, Hex(0xf5b81c)}}};
    for (const Block& block : row) {
        const RoundRect body{o + block.x * k, o + 30.0f * k, 60.0f * k, 60.0f * k, 12.0f * k};
        canvas.Fill(body, [&, k, o](float, float v) {
            return Mix(Lighter(block.colour, 0.35f), Darker(block.colour, 0.2f), Clamp01(((v - o) / k - 30.0f) / 60.0f));
        });
        canvas.Fill(RoundRect{o + (block.x + 8.0f) * k, o + 36.0f * k, 44.0f * k, 14.0f * k, 7.0f * k}, Hex(0xffffff, 0.35f));
    }

    // A shot on its way up, then the ship.
    canvas.Fill(RoundRect{o + 122.0f * k, o + 104.0f * k, 12.0f * k, 34.0f * k, 6.0f * k}, Hex(0xfff3a0));
    canvas.Glow(Circle{o + 128.0f * k, o + 226.0f * k, 12.0f * k}, Hex(0xff9a2e, 0.6f), 14.0f * k);
    auto at = [k, o](float x, float y) { return Vec2{o + x * k, o + y * k}; };
    const Polygon hull{{at(128, 146), at(196, 232), at(150, 220), at(128, 236), at(106, 220), at(60, 232)}};
    canvas.Fill(Stroke<Polygon>{hull, 4.0f * k}, Hex(0x1a6fb0));
    canvas.Fill(hull, [k, o](float, float v) { return Mix(Hex(0x8fe6ff), Hex(0x2aa6e8), Clamp01(((v - o) / k - 146.0f) / 90.0f)); });
    canvas.Fill(Ellipse{o + 128.0f * k, o + 196.0f * k, 10.0f * k, 20.0f * k}, Hex(0xffffff, 0.9f));
    return canvas;
}

void Save(const Raster& icon, const std::string& path) {
    if (!icon.Downscaled().SavePng(path)) throw std::runtime_error("cannot write " + path);
}

} // namespace

void WriteIcons(const std::string& iconFolder) {
    std::filesystem::create_directories(iconFolder);
    // The desktop's sizes, then the web page's: its tab (32), its manifest (192, 512) and the
    // home screens that cut their own shape (maskable 512, Apple's 180).
    for (const int size : {32, 48, 64, 128, 192, 256, 512}) {
        Save(DrawIcon(size, false), iconFolder + "/blockshot-" + std::to_string(size) + ".png");
    }
    Save(DrawIcon(512, true), iconFolder + "/blockshot-maskable-512.png");
    Save(DrawIcon(180, true), iconFolder + "/blockshot-touch-180.png");
}

} // namespace blockshot::assetgen
