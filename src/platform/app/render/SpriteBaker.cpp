#include "platform/app/render/SpriteBaker.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/app/render/PixelBlend.h"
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
    int source = 0;
    std::vector<int> first;
    std::vector<int> count;
    std::vector<float> weights;
    int stride = 0;
};

Taps AxisTaps(int source, int target) {
    const float scale = static_cast<float>(source) / static_cast<float>(target);
    const float radius = std::max(1.0f, scale);
    Taps taps;
    taps.source = source;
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
void FilterAcross(const Uint32* row, const Taps& across, int width, float* /*lanes*/, float* out) {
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

// Adds `weight` times a filtered row into the target row being made.
void AddWeighted(const float* filtered, float weight, std::size_t floats, float* out) {
    for (std::size_t f = 0; f < floats; ++f) out[f] += filtered[f] * weight;
}

Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

float Unpremultiply(float alpha, bool opaque) { return opaque ? 1.0f : (alpha > 1e-6f ? 1.0f / alpha : 0.0f); }

// One row of premultiplied floats into a surface row: ARGB, or XRGB when opaque.
void WriteRow(const float* pixels, int width, bool opaque, Uint32* row) {
    for (int x = 0; x < width; ++x) {
        const float* p = pixels + static_cast<std::size_t>(x) * 4u;
        const float a = std::clamp(p[3], 0.0f, 1.0f);
        const float unpremultiply = Unpremultiply(a, opaque);
        const Uint32 alpha = opaque ? 0xFFu : ToByte(a * 255.0f);
        row[x] = (alpha << 24) | (Uint32{ToByte(p[0] * unpremultiply)} << 16) | (Uint32{ToByte(p[1] * unpremultiply)} << 8) |
                 ToByte(p[2] * unpremultiply);
    }
}

#if defined(__SSE2__)
constexpr bool kHaveVectors = true;

// The three loops above with a pixel's four channels in one register. Lane for lane they do
// what the plain loops do to each channel, so the bytes come out the same.
template <Channels C>
void FilterAcrossVectors(const Uint32* row, const Taps& across, int width, float* lanes, float* out) {
    static_assert(C.alpha == 24 && (C.red == 0 || C.red == 16), "a sprite's pixels are RGBA or ARGB");
    // Each source pixel feeds a few target pixels: its channels become floats once, as
    // R G B 1 (the alpha lane then adds the weight itself, as the plain loop's `a += weight`),
    // followed by its alpha as the plain loop computes it.
    const __m128i zero = _mm_setzero_si128();
    const __m128 colourLanes = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 oneInAlpha = _mm_set_ps(1.0f, 0.0f, 0.0f, 0.0f);
    for (int x = 0; x < across.source; ++x) {
        const Uint32 p = row[x];
        __m128i channels = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p)), zero), zero);
        if constexpr (C.red == 16) channels = _mm_shuffle_epi32(channels, _MM_SHUFFLE(3, 0, 1, 2));  // B G R A -> R G B A
        float* lane = lanes + static_cast<std::size_t>(x) * 8u;
        _mm_storeu_ps(lane, _mm_or_ps(_mm_and_ps(_mm_cvtepi32_ps(channels), colourLanes), oneInAlpha));
        lane[4] = static_cast<float>(p >> 24) * (1.0f / 255.0f);
    }
    for (int x = 0; x < width; ++x) {
        const std::size_t i = static_cast<std::size_t>(x);
        const float* w = &across.weights[i * static_cast<std::size_t>(across.stride)];
        const float* in = lanes + static_cast<std::size_t>(across.first[i]) * 8u;
        __m128 sum = _mm_setzero_ps();
        for (int k = 0; k < across.count[i]; ++k) {
            const float* lane = in + static_cast<std::size_t>(k) * 8u;
            sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(lane), _mm_set1_ps(w[k] * lane[4])));
        }
        _mm_storeu_ps(out + i * 4u, sum);
    }
}

void AddWeightedVectors(const float* filtered, float weight, std::size_t floats, float* out) {
    const __m128 w = _mm_set1_ps(weight);
    for (std::size_t f = 0; f < floats; f += 4) {
        _mm_storeu_ps(out + f, _mm_add_ps(_mm_loadu_ps(out + f), _mm_mul_ps(_mm_loadu_ps(filtered + f), w)));
    }
}

void WriteRowVectors(const float* pixels, int width, bool opaque, Uint32* row) {
    const __m128 low = _mm_setzero_ps();
    const __m128 high = _mm_set1_ps(255.0f);
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128i zero = _mm_setzero_si128();
    for (int x = 0; x < width; ++x) {
        const float* p = pixels + static_cast<std::size_t>(x) * 4u;
        const float a = std::clamp(p[3], 0.0f, 1.0f);
        const Uint32 alpha = opaque ? 0xFFu : ToByte(a * 255.0f);
        const __m128 colour = _mm_mul_ps(_mm_loadu_ps(p), _mm_set1_ps(Unpremultiply(a, opaque)));
        // ToByte's clamp, half and truncation; the alpha lane is replaced below.
        const __m128i bytes = _mm_cvttps_epi32(_mm_add_ps(_mm_min_ps(_mm_max_ps(colour, low), high), half));
        const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(bytes, zero), zero);
        const Uint32 rgb = static_cast<Uint32>(_mm_cvtsi128_si32(packed));  // R G B _ in bytes 0..3
        row[x] = (alpha << 24) | ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
    }
}
#else
constexpr bool kHaveVectors = false;
#endif

// The loops a resampling uses.
struct Loops {
    // `lanes` has room for 8 floats per source pixel.
    void (*filterAcross)(const Uint32*, const Taps&, int, float* lanes, float* out);
    void (*addWeighted)(const float*, float, std::size_t, float*);
};

Loops ChooseLoops(bool abgr, bool vectors) {
#if defined(__SSE2__)
    if (vectors) return {abgr ? &FilterAcrossVectors<kAbgr> : &FilterAcrossVectors<kArgb>, &AddWeightedVectors};
#endif
    (void)vectors;
    return {abgr ? &FilterAcross<kAbgr> : &FilterAcross<kArgb>, &AddWeighted};
}

using RowWriter = void (*)(const float*, int, bool, Uint32*);

RowWriter ChooseWriter(bool vectors) {
#if defined(__SSE2__)
    if (vectors) return &WriteRowVectors;
#endif
    (void)vectors;
    return &WriteRow;
}

int BandsFor(int width, int height, int asked) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    (void)width, (void)height, (void)asked;
    return 1;  // no threads to share with
#else
    // Below this many target pixels a thread costs more than it saves.
    constexpr long long kPixelsPerBand = 128 * 1024;
    constexpr int kMostBands = 4;
    if (asked > 0) return std::min(asked, height);
    const long long pixels = static_cast<long long>(width) * height;
    const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    return static_cast<int>(std::clamp<long long>(pixels / kPixelsPerBand, 1, std::min(kMostBands, cores)));
#endif
}

// Target rows [top, bottom) of the resampled source, handed to `emit(y, row)` one at a time
// (premultiplied floats, 4 per pixel). Source rows are filtered across once each and kept in
// a ring as tall as the filter, so a shrink holds a few rows of floats, not the whole image.
template <class Emit>
void ScaleBand(const SDL_Surface* pixels, const Taps& across, const Taps& down, const Loops& loops, int width, int top, int bottom,
               const Emit& emit) {
    const std::size_t rowFloats = static_cast<std::size_t>(width) * 4u;
    const std::size_t ringRows = static_cast<std::size_t>(down.stride);
    std::vector<float> ring(ringRows * rowFloats);
    std::vector<int> ringHolds(ringRows, -1);
    std::vector<float> out(rowFloats);
    std::vector<float> lanes(static_cast<std::size_t>(across.source) * 8u);
    for (int y = top; y < bottom; ++y) {
        const std::size_t i = static_cast<std::size_t>(y);
        const float* w = &down.weights[i * static_cast<std::size_t>(down.stride)];
        std::fill(out.begin(), out.end(), 0.0f);
        for (int k = 0; k < down.count[i]; ++k) {
            const int sourceRow = down.first[i] + k;
            const std::size_t slot = static_cast<std::size_t>(sourceRow) % ringRows;
            float* filtered = &ring[slot * rowFloats];
            if (ringHolds[slot] != sourceRow) {
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + sourceRow * pixels->pitch);
                loops.filterAcross(row, across, width, lanes.data(), filtered);
                ringHolds[slot] = sourceRow;
            }
            loops.addWeighted(filtered, w[k], rowFloats, out.data());
        }
        emit(y, out.data());
    }
}

// Every target row of the source resampled to width x height, handed to `emit`; rows of
// different bands are emitted at once from different threads.
template <class Emit>
void ScaleRows(SDL_Surface* pixels, int width, int height, const Loops& loops, int bands, const Emit& emit) {
    SDL_LockSurface(pixels);
    const Taps across = AxisTaps(pixels->w, width);
    const Taps down = AxisTaps(pixels->h, height);
    std::vector<std::thread> helpers;
    const auto bandTop = [&](int band) { return static_cast<int>(static_cast<long long>(height) * band / bands); };
    for (int band = 1; band < bands; ++band) {
        try {
            helpers.emplace_back([&, band] { ScaleBand(pixels, across, down, loops, width, bandTop(band), bandTop(band + 1), emit); });
        } catch (const std::system_error&) {
            // No thread to be had: this one bakes the band itself.
            ScaleBand(pixels, across, down, loops, width, bandTop(band), bandTop(band + 1), emit);
        }
    }
    ScaleBand(pixels, across, down, loops, width, 0, bandTop(1), emit);
    for (std::thread& helper : helpers) helper.join();
    SDL_UnlockSurface(pixels);
}

// A sprite comes as RGBA bytes and is read as it is: a copy in another layout would cost a
// whole image (the full-screen background's 8 MB before the first frame). Anything else is
// converted to ARGB first; null if it cannot be.
SDL_Surface* Readable(SDL_Surface* source, bool& abgr, SDL_Surface*& converted) {
    abgr = source->format->format == SDL_PIXELFORMAT_ABGR8888 && !SDL_HasColorKey(source);
    converted = abgr ? nullptr : SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    return abgr ? source : converted;
}

// The source resampled to width x height, every target row handed to `emit(y, row)`
// (premultiplied floats, 4 per pixel); false if the source cannot be read.
template <class Emit>
bool Resample(SDL_Surface* source, int width, int height, BakeMethod method, const Emit& emit) {
    if (!source || width <= 0 || height <= 0) return false;
    bool abgr = false;
    SDL_Surface* converted = nullptr;
    SDL_Surface* pixels = Readable(source, abgr, converted);
    if (!pixels) return false;
    ScaleRows(pixels, width, height, ChooseLoops(abgr, method.vectors && kHaveVectors), BandsFor(width, height, method.bands), emit);
    if (converted) SDL_FreeSurface(converted);
    return true;
}

SDL_Surface* NewSurface(int width, int height, bool opaque) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888);
}

Uint32* SurfaceRow(SDL_Surface* surface, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
}

}  // namespace

SDL_Surface* SpriteBaker::Scaled(SDL_Surface* source, int width, int height, bool opaque, BakeMethod method) {
    if (!source || width <= 0 || height <= 0) return nullptr;
    SDL_Surface* surface = NewSurface(width, height, opaque);
    if (!surface) return nullptr;
    SDL_LockSurface(surface);
    const RowWriter writeRow = ChooseWriter(method.vectors && kHaveVectors);
    const bool scaled =
        Resample(source, width, height, method, [&](int y, const float* row) { writeRow(row, width, opaque, SurfaceRow(surface, y)); });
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

SDL_Surface* SpriteBaker::Turned(SDL_Surface* source, int width, int height, double degrees, bool mirrored, BakeMethod method) {
    Plane sprite(width, height);
    const bool scaled = Resample(source, width, height, method, [&](int y, const float* row) {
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
    const RowWriter writeRow = ChooseWriter(method.vectors && kHaveVectors);
    for (int y = 0; y < boxHeight; ++y) writeRow(box.At(0, y), boxWidth, false, SurfaceRow(surface, y));
    SDL_UnlockSurface(surface);
    return surface;
}

SDL_Surface* SpriteBaker::Inset(SDL_Surface* pixels, int width, int height) {
    SDL_Surface* bigger = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (bigger) {
        SDL_FillRect(bigger, nullptr, 0);
        SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
        SDL_Rect at{(width - pixels->w) / 2, (height - pixels->h) / 2, pixels->w, pixels->h};
        SDL_BlitSurface(pixels, nullptr, bigger, &at);
    }
    SDL_FreeSurface(pixels);
    return bigger;
}

void SpriteBaker::LayOver(const PixelGrid& pixels, bool opaque, const PixelGrid& overlay, bool overlayOpaque) {
    for (int y = 0; y < pixels.height; ++y) {
        Uint32* to = pixels.Row(y);
        const Uint32* from = overlay.Row(y);
        for (int x = 0; x < pixels.width; ++x) {
            const Uint32 o = from[x];
            const Uint32 oa = overlayOpaque ? 255u : o >> 24;
            if (oa == 0) continue;
            const Uint32 b = to[x];
            const Uint32 ba = opaque ? 255u : b >> 24;
            // Covering the base whole, or over nothing (a frame's margin), the overlay's pixel
            // is the result: what the sums below give, without their divisions.
            if (oa == 255u || ba == 0u) {
                to[x] = (o & 0x00FFFFFFu) | (oa << 24);
                continue;
            }
            // In 255ths squared: the overlay's share of the result, and the base's below it.
            const Uint32 over = oa * 255u;
            const Uint32 under = ba * (255u - oa);
            const Uint32 total = over + under;
            Uint32 out = (opaque ? 0xFFu : (total + 127u) / 255u) << 24;
            for (const int shift : {16, 8, 0}) {
                const Uint32 channel = (((o >> shift) & 0xFFu) * over + ((b >> shift) & 0xFFu) * under + total / 2u) / total;
                out |= channel << shift;
            }
            to[x] = out;
        }
    }
}

void SpriteBaker::Light(const PixelGrid& from, const PixelGrid& to, SDL_Color light) {
    FastestBlendRows().lit(to.pixels, to.stride, from.pixels, from.stride, from.width, from.height,
                           PixelTint{light.r, light.g, light.b, light.a});
}

}  // namespace engine
