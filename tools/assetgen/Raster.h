#pragma once

#include "Colour.h"
#include "Shapes.h"

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

namespace blockshot::assetgen {

// A float RGBA canvas, premultiplied inside. It is `scale` times finer than the sprite it
// becomes: every drawing call takes sprite pixels, and Downscaled() box-filters the fine
// pixels into the smooth-edged sprite.
class Raster {
public:
    Raster(int width, int height, int scale = 1);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Scale() const { return m_scale; }

    // Paint is either an Rgba or a callable (u, v) -> Rgba in sprite pixels. `blur` widens
    // the edge to that many sprite pixels.
    template <class Shape, class Paint>
    void Fill(const Shape& shape, const Paint& paint, float blur = 0.0f);

    // A soft halo around the shape, fading over `radius` sprite pixels outside it.
    template <class Shape>
    void Glow(const Shape& shape, Rgba colour, float radius);
    // A glow that ends at `radius` rather than thinning out past it: no faint tail, whose
    // every see-through pixel costs a blend wherever the sprite is drawn.
    template <class Shape>
    void Halo(const Shape& shape, Rgba colour, float radius);

    // Fills the whole canvas with a vertical gradient.
    void VerticalGradient(Rgba top, Rgba bottom);

    // Straight colour at sprite coordinates (bilinear); transparent outside.
    Rgba Sample(float u, float v) const;

    // Blends another canvas of the same scale with its top-left corner at sprite (x, y).
    void Draw(const Raster& source, int x, int y, float opacity = 1.0f);

    // Blends a fine-pixel coverage mask (same scale) at fine-pixel offset, tinted by paint.
    template <class Paint>
    void FillMask(const std::vector<float>& mask, int maskWidth, int maskHeight, int fineX, int fineY,
                  const Paint& paint);

    Raster Downscaled() const;

    // Writes an RGBA PNG; returns false with SDL's error set on failure.
    bool SavePng(const std::string& path) const;

    // Premultiplied fine pixel.
    Rgba FinePixel(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * FineWidth() + x]; }

private:
    int FineWidth() const { return m_width * m_scale; }
    int FineHeight() const { return m_height * m_scale; }

    void Blend(int fx, int fy, Rgba straight, float coverage) {
        Rgba& d = m_pixels[static_cast<std::size_t>(fy) * FineWidth() + fx];
        const float a = straight.a * coverage;
        const float keep = 1.0f - a;
        d.r = straight.r * a + d.r * keep;
        d.g = straight.g * a + d.g * keep;
        d.b = straight.b * a + d.b * keep;
        d.a = a + d.a * keep;
    }

    template <class Paint>
    static Rgba Evaluate(const Paint& paint, float u, float v) {
        if constexpr (std::is_same_v<Paint, Rgba>) {
            (void)u;
            (void)v;
            return paint;
        } else {
            return paint(u, v);
        }
    }

    template <class Shape, class Coverage, class Paint>
    void Cover(Bounds box, const Shape& shape, const Coverage& coverage, const Paint& paint);

    int m_width;
    int m_height;
    int m_scale;
    std::vector<Rgba> m_pixels;
};

template <class Shape, class Coverage, class Paint>
void Raster::Cover(Bounds box, const Shape& shape, const Coverage& coverage, const Paint& paint) {
    const float s = static_cast<float>(m_scale);
    const int x0 = std::max(0, static_cast<int>(std::floor(box.x0 * s)));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.y0 * s)));
    const int x1 = std::min(FineWidth(), static_cast<int>(std::ceil(box.x1 * s)) + 1);
    const int y1 = std::min(FineHeight(), static_cast<int>(std::ceil(box.y1 * s)) + 1);
    for (int fy = y0; fy < y1; ++fy) {
        const float v = (static_cast<float>(fy) + 0.5f) / s;
        for (int fx = x0; fx < x1; ++fx) {
            const float u = (static_cast<float>(fx) + 0.5f) / s;
            const float c = coverage(shape.Distance(u, v));
            if (c > 0.0f) {
                Blend(fx, fy, Evaluate(paint, u, v), c);
            }
        }
    }
}

template <class Shape, class Paint>
void Raster::Fill(const Shape& shape, const Paint& paint, float blur) {
    const float edge = std::max(blur, 1.0f / static_cast<float>(m_scale));
    Bounds box = shape.Box();
    box = {box.x0 - edge - 1.0f, box.y0 - edge - 1.0f, box.x1 + edge + 1.0f, box.y1 + edge + 1.0f};
    Cover(box, shape, [edge](float d) { return Clamp01(0.5f - d / edge); }, paint);
}

template <class Shape>
void Raster::Glow(const Shape& shape, Rgba colour, float radius) {
    Bounds box = shape.Box();
    box = {box.x0 - radius * 2.0f, box.y0 - radius * 2.0f, box.x1 + radius * 2.0f, box.y1 + radius * 2.0f};
    Cover(
        box, shape,
        [radius](float d) {
            const float t = std::max(d, 0.0f) / radius;
            return std::exp(-2.5f * t * t);
        },
        colour);
}

template <class Shape>
void Raster::Halo(const Shape& shape, Rgba colour, float radius) {
    Bounds box = shape.Box();
    box = {box.x0 - radius, box.y0 - radius, box.x1 + radius, box.y1 + radius};
    Cover(
        box, shape,
        [radius](float d) {
            const float t = std::min(std::max(d, 0.0f) / radius, 1.0f);
            return (1.0f - t * t) * (1.0f - t * t);
        },
        colour);
}

template <class Paint>
void Raster::FillMask(const std::vector<float>& mask, int maskWidth, int maskHeight, int fineX, int fineY,
                      const Paint& paint) {
    const float s = static_cast<float>(m_scale);
    for (int my = 0; my < maskHeight; ++my) {
        const int fy = fineY + my;
        if (fy < 0 || fy >= FineHeight()) {
            continue;
        }
        for (int mx = 0; mx < maskWidth; ++mx) {
            const int fx = fineX + mx;
            const float c = mask[static_cast<std::size_t>(my) * maskWidth + mx];
            if (fx < 0 || fx >= FineWidth() || c <= 0.0f) {
                continue;
            }
            Blend(fx, fy, Evaluate(paint, (static_cast<float>(fx) + 0.5f) / s, (static_cast<float>(fy) + 0.5f) / s), c);
        }
    }
}

} // namespace blockshot::assetgen
