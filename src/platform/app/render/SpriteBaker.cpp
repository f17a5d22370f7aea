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

bool ReadPlane(SDL_Surface* source, Plane& plane) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            const Uint32 p = row[x];
            const float a = static_cast<float>(p >> 24) / 255.0f;
            float* out = plane.At(x, y);
            out[0] = static_cast<float>((p >> 16) & 0xFF) * a;
            out[1] = static_cast<float>((p >> 8) & 0xFF) * a;
            out[2] = static_cast<float>(p & 0xFF) * a;
            out[3] = a;
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
}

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

Plane Resample(const Plane& source, int width, int height) {
    const Taps across = AxisTaps(source.width, width);
    const Taps down = AxisTaps(source.height, height);
    Plane wide(width, source.height);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(x);
            const float* w = &across.weights[i * static_cast<std::size_t>(across.stride)];
            float* out = wide.At(x, y);
            for (int k = 0; k < across.count[i]; ++k) {
                const float* in = source.At(across.first[i] + k, y);
                for (int c = 0; c < 4; ++c) out[c] += in[c] * w[k];
            }
        }
    }
    Plane result(width, height);
    for (int y = 0; y < height; ++y) {
        const std::size_t i = static_cast<std::size_t>(y);
        const float* w = &down.weights[i * static_cast<std::size_t>(down.stride)];
        for (int x = 0; x < width; ++x) {
            float* out = result.At(x, y);
            for (int k = 0; k < down.count[i]; ++k) {
                const float* in = wide.At(x, down.first[i] + k);
                for (int c = 0; c < 4; ++c) out[c] += in[c] * w[k];
            }
        }
    }
    return result;
}

Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

SDL_Surface* WritePlane(const Plane& plane, bool opaque) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, plane.width, plane.height, 32,
                                                          opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_LockSurface(surface);
    for (int y = 0; y < plane.height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < plane.width; ++x) {
            const float* p = plane.At(x, y);
            const float a = std::clamp(p[3], 0.0f, 1.0f);
            const float unpremultiply = opaque ? 1.0f : (a > 1e-6f ? 1.0f / a : 0.0f);
            const Uint32 alpha = opaque ? 0xFFu : ToByte(a * 255.0f);
            row[x] = (alpha << 24) | (Uint32{ToByte(p[0] * unpremultiply)} << 16) | (Uint32{ToByte(p[1] * unpremultiply)} << 8) |
                     ToByte(p[2] * unpremultiply);
        }
    }
    SDL_UnlockSurface(surface);
    return surface;
}

bool ScaledPlane(SDL_Surface* source, int width, int height, Plane& out) {
    if (!source || width <= 0 || height <= 0) return false;
    Plane original(source->w, source->h);
    if (!ReadPlane(source, original)) return false;
    out = (width == source->w && height == source->h) ? std::move(original) : Resample(original, width, height);
    return true;
}

}  // namespace

SDL_Surface* SpriteBaker::Scaled(SDL_Surface* source, int width, int height, bool opaque) {
    Plane scaled(0, 0);
    if (!ScaledPlane(source, width, height, scaled)) return nullptr;
    return WritePlane(scaled, opaque);
}

void SpriteBaker::TurnedSize(int width, int height, double degrees, int& boxWidth, int& boxHeight) {
    const double c = std::fabs(std::cos(degrees * kDegToRad));
    const double s = std::fabs(std::sin(degrees * kDegToRad));
    // The slack keeps float noise at right angles from adding a whole pixel.
    boxWidth = std::max(1, static_cast<int>(std::ceil(width * c + height * s - 1e-3)));
    boxHeight = std::max(1, static_cast<int>(std::ceil(width * s + height * c - 1e-3)));
}

SDL_Surface* SpriteBaker::Turned(SDL_Surface* source, int width, int height, double degrees, bool mirrored) {
    Plane sprite(0, 0);
    if (!ScaledPlane(source, width, height, sprite)) return nullptr;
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
    return WritePlane(box, false);
}

}  // namespace engine
