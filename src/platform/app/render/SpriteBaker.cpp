#include "platform/app/render/SpriteBaker.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/Math.h"

namespace engine {

namespace {

// Premultiplied RGBA in floats, row by row.
struct Plane {
    int width = 0;
    int height = 0;
    std::vector<float> pixels;  // 4 per pixel

    Plane(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u, 0.0f) {}
    float* At(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4u]; }
    const float* At(int x, int y) const { return const_cast<Plane*>(this)->At(x, y); }
};

// Which source pixels make each target pixel along an axis, and how much each counts: target
// pixel i takes `count` weights from `weights[i * stride]` on, for source pixels from first[i].
struct Taps {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<float> weights;
    int stride = 0;
};

Taps AxisTaps(int source, int target) {
    const float scale = static_cast<float>(source) / static_cast<float>(target);
    const float radius = std::max(1.0f, scale);
    Taps taps;
    taps.stride = static_cast<int>(std::ceil(radius)) * 2 + 1;
    taps.first.resize(static_cast<std::size_t>(target));
    taps.count.resize(static_cast<std::size_t>(target));
    taps.weights.assign(static_cast<std::size_t>(target) * static_cast<std::size_t>(taps.stride), 0.0f);
    for (int i = 0; i < target; ++i) {
        const float centre = (static_cast<float>(i) + 0.5f) * scale - 0.5f;
        const int first = static_cast<int>(std::floor(centre - radius)) + 1;
        const int last = static_cast<int>(std::ceil(centre + radius)) - 1;
        // Past the edges the edge pixel repeats, so a full-bleed image keeps its border colour.
        const int from = std::clamp(first, 0, source - 1);
        const int to = std::clamp(last, 0, source - 1);
        float* w = &taps.weights[static_cast<std::size_t>(i) * static_cast<std::size_t>(taps.stride)];
        float total = 0.0f;
        for (int j = first; j <= last; ++j) {
            const float weight = 1.0f - std::fabs(static_cast<float>(j) - centre) / radius;
            if (weight <= 0.0f) continue;
            w[std::clamp(j, 0, source - 1) - from] += weight;
            total += weight;
        }
        for (int k = 0; k <= to - from; ++k) w[k] /= total;
        taps.first[static_cast<std::size_t>(i)] = from;
        taps.count[static_cast<std::size_t>(i)] = to - from + 1;
    }
    return taps;
}

// Where each channel sits in a 32-bit pixel, as a shift.
struct Channels {
    int red;
    int green;
    int blue;
    int alpha;
};
constexpr Channels kArgb{16, 8, 0, 24};
constexpr Channels kAbgr{0, 8, 16, 24};  // RGBA bytes on a little-endian machine: a sprite as loaded

// One source row in premultiplied floats, filtered across to the target width.
template <Channels C>
void FilterAcross(const Uint32* row, const Taps& across, int width, float* out) {
    for (int x = 0; x < width; ++x) {
        const std::size_t i = static_cast<std::size_t>(x);
        const float* w = &across.weights[i * static_cast<std::size_t>(across.stride)];
        float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
        const Uint32* in = row + across.first[i];
        for (int k = 0; k < across.count[i]; ++k) {
            const Uint32 p = in[k];
            const float alpha = static_cast<float>((p >> C.alpha) & 0xFF) * (1.0f / 255.0f);
            const float weight = w[k] * alpha;
            r += static_cast<float>((p >> C.red) & 0xFF) * weight;
            g += static_cast<float>((p >> C.green) & 0xFF) * weight;
            b += static_cast<float>((p >> C.blue) & 0xFF) * weight;
            a += weight;
        }
        float* o = out + i * 4u;
        o[0] = r;
        o[1] = g;
        o[2] = b;
        o[3] = a;
    }
}

// The source resampled to width x height, handed to `emit(y, row)` one target row at a time
// (premultiplied floats, 4 per pixel). Rows are filtered across once each and kept in a
// ring as tall as the filter, so a shrink holds a few rows of floats, not the whole image.
template <class Emit>
bool ScaleRows(SDL_Surface* source, int width, int height, Emit emit) {
    if (!source || width <= 0 || height <= 0) return false;
    // A sprite comes as RGBA bytes and is read as it is: a copy in another layout would cost
    // a whole image (the full-screen background's 8 MB before the first frame).
    const bool abgr = source->format->format == SDL_PIXELFORMAT_ABGR8888 && !SDL_HasColorKey(source);
    SDL_Surface* converted = abgr ? nullptr : SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!abgr && !converted) return false;
    SDL_Surface* pixels = abgr ? source : converted;
    const auto filterAcross = abgr ? &FilterAcross<kAbgr> : &FilterAcross<kArgb>;
    const Taps across = AxisTaps(pixels->w, width);
    const Taps down = AxisTaps(pixels->h, height);
    const std::size_t rowFloats = static_cast<std::size_t>(width) * 4u;
    const std::size_t ringRows = static_cast<std::size_t>(down.stride);
    std::vector<float> ring(ringRows * rowFloats);
    std::vector<int> ringHolds(ringRows, -1);
    std::vector<float> out(rowFloats);
    SDL_LockSurface(pixels);
    for (int y = 0; y < height; ++y) {
        const std::size_t i = static_cast<std::size_t>(y);
        const float* w = &down.weights[i * static_cast<std::size_t>(down.stride)];
        std::fill(out.begin(), out.end(), 0.0f);
        for (int k = 0; k < down.count[i]; ++k) {
            const int sourceRow = down.first[i] + k;
            const std::size_t slot = static_cast<std::size_t>(sourceRow) % ringRows;
            float* filtered = &ring[slot * rowFloats];
            if (ringHolds[slot] != sourceRow) {
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + sourceRow * pixels->pitch);
                filterAcross(row, across, width, filtered);
                ringHolds[slot] = sourceRow;
            }
            for (std::size_t f = 0; f < rowFloats; ++f) out[f] += filtered[f] * w[k];
        }
        emit(y, out.data());
    }
    SDL_UnlockSurface(pixels);
    if (converted) SDL_FreeSurface(converted);
    return true;
}

Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

// One row of premultiplied floats into a surface row: ARGB, or XRGB when opaque.
void WriteRow(const float* pixels, int width, bool opaque, Uint32* row) {
    for (int x = 0; x < width; ++x) {
        const float* p = pixels + static_cast<std::size_t>(x) * 4u;
        const float a = std::clamp(p[3], 0.0f, 1.0f);
        const float unpremultiply = opaque ? 1.0f : (a > 1e-6f ? 1.0f / a : 0.0f);
        const Uint32 alpha = opaque ? 0xFFu : ToByte(a * 255.0f);
        row[x] = (alpha << 24) | (Uint32{ToByte(p[0] * unpremultiply)} << 16) | (Uint32{ToByte(p[1] * unpremultiply)} << 8) |
                 ToByte(p[2] * unpremultiply);
    }
}

SDL_Surface* NewSurface(int width, int height, bool opaque) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888);
}

Uint32* SurfaceRow(SDL_Surface* surface, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
}

}  // namespace

SDL_Surface* SpriteBaker::Scaled(SDL_Surface* source, int width, int height, bool opaque) {
    if (!source || width <= 0 || height <= 0) return nullptr;
    SDL_Surface* surface = NewSurface(width, height, opaque);
    if (!surface) return nullptr;
    SDL_LockSurface(surface);
    const bool scaled = ScaleRows(source, width, height, [&](int y, const float* row) { WriteRow(row, width, opaque, SurfaceRow(surface, y)); });
    SDL_UnlockSurface(surface);
    if (!scaled) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

void SpriteBaker::TurnedSize(int width, int height, double degrees, int& boxWidth, int& boxHeight) {
    const double c = std::fabs(std::cos(degrees * kDegToRad));
    const double s = std::fabs(std::sin(degrees * kDegToRad));
    // The slack keeps float noise at right angles from adding a whole pixel.
    boxWidth = std::max(1, static_cast<int>(std::ceil(width * c + height * s - 1e-3)));
    boxHeight = std::max(1, static_cast<int>(std::ceil(width * s + height * c - 1e-3)));
}

SDL_Surface* SpriteBaker::Turned(SDL_Surface* source, int width, int height, double degrees, bool mirrored) {
    Plane sprite(width, height);
    const bool scaled = ScaleRows(source, width, height, [&](int y, const float* row) {
        std::copy(row, row + static_cast<std::size_t>(width) * 4u, sprite.At(0, y));
    });
    if (!scaled) return nullptr;
    int boxWidth = 0;
    int boxHeight = 0;
    TurnedSize(width, height, degrees, boxWidth, boxHeight);
    const float c = static_cast<float>(std::cos(degrees * kDegToRad));
    const float s = static_cast<float>(std::sin(degrees * kDegToRad));
    // Bilinear from the sprite; outside it everything is clear, which softens the turned edges.
    const auto texel = [&](int x, int y, int channel) -> float {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
        return sprite.At(x, mirrored ? height - 1 - y : y)[channel];
    };
    Plane box(boxWidth, boxHeight);
    for (int y = 0; y < boxHeight; ++y) {
        for (int x = 0; x < boxWidth; ++x) {
            // Screen y is down: undo a clockwise turn about the box centre.
            const float dx = static_cast<float>(x) + 0.5f - static_cast<float>(boxWidth) * 0.5f;
            const float dy = static_cast<float>(y) + 0.5f - static_cast<float>(boxHeight) * 0.5f;
            const float sx = dx * c + dy * s + static_cast<float>(width) * 0.5f - 0.5f;
            const float sy = -dx * s + dy * c + static_cast<float>(height) * 0.5f - 0.5f;
            const int x0 = static_cast<int>(std::floor(sx));
            const int y0 = static_cast<int>(std::floor(sy));
            const float fx = sx - static_cast<float>(x0);
            const float fy = sy - static_cast<float>(y0);
            float* out = box.At(x, y);
            for (int ch = 0; ch < 4; ++ch) {
                const float top = texel(x0, y0, ch) * (1.0f - fx) + texel(x0 + 1, y0, ch) * fx;
                const float bottom = texel(x0, y0 + 1, ch) * (1.0f - fx) + texel(x0 + 1, y0 + 1, ch) * fx;
                out[ch] = top * (1.0f - fy) + bottom * fy;
            }
        }
    }
    SDL_Surface* surface = NewSurface(boxWidth, boxHeight, false);
    if (!surface) return nullptr;
    SDL_LockSurface(surface);
    for (int y = 0; y < boxHeight; ++y) WriteRow(box.At(0, y), boxWidth, false, SurfaceRow(surface, y));
    SDL_UnlockSurface(surface);
    return surface;
}

}  // namespace engine
