/*
 * Holds the canvas operations that need no shape: gradient, sampling, copying, shrinking and
 * saving. Stored pixels are premultiplied, so averaging works on them directly, while code that
 * hands a colour to Blend or to the PNG divides by alpha first. Saving shrinks the fine pixels to
 * sprite size and then converts them to bytes.
 */
#include "Raster.h"

#include "PngFile.h"

#include <cstdint>
#include <vector>

namespace blockshot::assetgen {

Raster::Raster(int width, int height, int scale)
    : m_width(width), m_height(height), m_scale(scale),
      m_pixels(static_cast<std::size_t>(width) * height * scale * scale) {}

void Raster::VerticalGradient(Rgba top, Rgba bottom) {
    for (int fy = 0; fy < FineHeight(); ++fy) {
        // The half samples each row at its centre: four rows get 0.125, 0.375, 0.625 and 0.875.
        // Pixels are overwritten, not blended.
        const Rgba c = Mix(top, bottom, (static_cast<float>(fy) + 0.5f) / static_cast<float>(FineHeight()));
        for (int fx = 0; fx < FineWidth(); ++fx) {
            m_pixels[static_cast<std::size_t>(fy) * FineWidth() + fx] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
        }
    }
}

Rgba Raster::Sample(float u, float v) const {
    // Fine pixel i has its centre at i + 0.5, hence the shift. At scale 2, u = 1 gives fx = 1.5,
    // an even mix of columns 1 and 2. floor keeps the weights within 0 to 1 for negative positions
    // too.
    const float fx = u * static_cast<float>(m_scale) - 0.5f;
    const float fy = v * static_cast<float>(m_scale) - 0.5f;
    const int ix = static_cast<int>(std::floor(fx));
    const int iy = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(ix);
    const float ty = fy - static_cast<float>(iy);
    auto at = [this](int x, int y) {
        if (x < 0 || y < 0 || x >= FineWidth() || y >= FineHeight()) {
            return Rgba{};
        }
        return FinePixel(x, y);
    };
    const Rgba top = Mix(at(ix, iy), at(ix + 1, iy), tx);
    const Rgba bottom = Mix(at(ix, iy + 1), at(ix + 1, iy + 1), tx);
    const Rgba p = Mix(top, bottom, ty);
    if (p.a <= 1e-6f) {
        return {};
    }
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void Raster::Draw(const Raster& source, int x, int y, float opacity) {
    const int ox = x * m_scale;
    const int oy = y * m_scale;
    const int sw = source.FineWidth();
    const int sh = source.FineHeight();
    for (int sy = 0; sy < sh; ++sy) {
        const int fy = oy + sy;
        if (fy < 0 || fy >= FineHeight()) {
            continue;
        }
        for (int sx = 0; sx < sw; ++sx) {
            const int fx = ox + sx;
            if (fx < 0 || fx >= FineWidth()) {
                continue;
            }
            const Rgba s = source.FinePixel(sx, sy);
            // Skipping clear pixels also keeps the division below from dividing by zero. Blend
            // multiplies by alpha itself, so it needs the straight colour.
            if (s.a <= 0.0f) {
                continue;
            }
            Blend(fx, fy, {s.r / s.a, s.g / s.a, s.b / s.a, s.a}, opacity);
        }
    }
}

// Averages premultiplied values so clear pixels do not darken an edge. At scale 2, one opaque red
// pixel and three clear ones give red 0.25 and alpha 0.25, which SavePng turns back into full red
// at a quarter opacity.
Raster Raster::Downscaled() const {
    Raster out(m_width, m_height, 1);
    const float inv = 1.0f / static_cast<float>(m_scale * m_scale);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            Rgba sum;
            for (int j = 0; j < m_scale; ++j) {
                for (int i = 0; i < m_scale; ++i) {
                    const Rgba p = FinePixel(x * m_scale + i, y * m_scale + j);
                    sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a};
                }
            }
            out.m_pixels[static_cast<std::size_t>(y) * m_width + x] = {sum.r * inv, sum.g * inv, sum.b * inv, sum.a * inv};
        }
    }
    return out;
}

bool Raster::SavePng(const std::string& path) const {
    const Raster flat = m_scale == 1 ? *this : Downscaled();
    auto toByte = [](float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); };
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(m_width) * m_height * 4);
    for (int y = 0; y < m_height; ++y) {
        std::uint8_t* row = rgba.data() + static_cast<std::ptrdiff_t>(y) * m_width * 4;
        for (int x = 0; x < m_width; ++x) {
            const Rgba p = flat.FinePixel(x, y);
            const float a = Clamp01(p.a);
            // Nearly clear pixels are written as black with the division skipped, since their
            // colour would be mostly rounding noise.
            const float unpremultiply = a > 1e-6f ? 1.0f / a : 0.0f;
            row[x * 4 + 0] = toByte(p.r * unpremultiply);
            row[x * 4 + 1] = toByte(p.g * unpremultiply);
            row[x * 4 + 2] = toByte(p.b * unpremultiply);
            row[x * 4 + 3] = toByte(a);
        }
    }
    return PngFile::Write(path, m_width, m_height, rgba.data(), m_width * 4);
}

} // namespace blockshot::assetgen
