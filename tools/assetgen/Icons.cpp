#include "Families.h"

#include <array>
#include <filesystem>
#include <stdexcept>

namespace blockshot::assetgen {

namespace {

// The desktop icon is drawn from shapes at every size rather than shrunk from one picture,
// so the 48-pixel icon keeps crisp edges. Coordinates are in a 256-unit square.
Raster DrawIcon(int size) {
    Raster canvas(size, size, 3);
    const float k = static_cast<float>(size) / 256.0f;
    const RoundRect plate{6.0f * k, 6.0f * k, 244.0f * k, 244.0f * k, 48.0f * k};
    canvas.Fill(plate, [k](float, float v) { return Mix(Hex(0x1d2a5e), Hex(0x070a1c), Clamp01(v / (256.0f * k))); });
    for (const Circle star : {Circle{52, 168, 3}, Circle{206, 140, 2.5f}, Circle{184, 206, 2}, Circle{70, 220, 2}}) {
        canvas.Fill(Circle{star.cx * k, star.cy * k, star.radius * k}, Hex(0xdfe8ff, 0.85f));
    }

    struct Block {
        float x;
        Rgba colour;
    };
    const std::array<Block, 3> row{{{26.0f, Hex(0x1fc8e6)}, {98.0f, Hex(0xe0409f)}, {170.0f, Hex(0xf5b81c)}}};
    for (const Block& block : row) {
        const RoundRect body{block.x * k, 30.0f * k, 60.0f * k, 60.0f * k, 12.0f * k};
        canvas.Fill(body, [&, k](float, float v) {
            return Mix(Lighter(block.colour, 0.35f), Darker(block.colour, 0.2f), Clamp01((v / k - 30.0f) / 60.0f));
        });
        canvas.Fill(RoundRect{(block.x + 8.0f) * k, 36.0f * k, 44.0f * k, 14.0f * k, 7.0f * k}, Hex(0xffffff, 0.35f));
    }

    // A shot on its way up, then the ship.
    canvas.Fill(RoundRect{122.0f * k, 104.0f * k, 12.0f * k, 34.0f * k, 6.0f * k}, Hex(0xfff3a0));
    canvas.Glow(Circle{128.0f * k, 226.0f * k, 12.0f * k}, Hex(0xff9a2e, 0.6f), 14.0f * k);
    const Polygon hull{{{128.0f * k, 146.0f * k},
                        {196.0f * k, 232.0f * k},
                        {150.0f * k, 220.0f * k},
                        {128.0f * k, 236.0f * k},
                        {106.0f * k, 220.0f * k},
                        {60.0f * k, 232.0f * k}}};
    canvas.Fill(Stroke<Polygon>{hull, 4.0f * k}, Hex(0x1a6fb0));
    canvas.Fill(hull, [k](float, float v) { return Mix(Hex(0x8fe6ff), Hex(0x2aa6e8), Clamp01((v / k - 146.0f) / 90.0f)); });
    canvas.Fill(Ellipse{128.0f * k, 196.0f * k, 10.0f * k, 20.0f * k}, Hex(0xffffff, 0.9f));
    return canvas;
}

} // namespace

void WriteIcons(const std::string& iconFolder) {
    std::filesystem::create_directories(iconFolder);
    for (const int size : {48, 64, 128, 256}) {
        const std::string path = iconFolder + "/blockshot-" + std::to_string(size) + ".png";
        if (!DrawIcon(size).Downscaled().SavePng(path)) {
            throw std::runtime_error("cannot write " + path);
        }
    }
}

} // namespace blockshot::assetgen
