#pragma once

#include <SDL_pixels.h>

#include <cstddef>
#include <cstdint>

struct SDL_Surface;

namespace engine {

// Rows of 32-bit pixels in memory: a surface's or a locked texture's.
struct PixelGrid {
    std::uint32_t* pixels = nullptr;
    int stride = 0;  // pixels from one row to the next
    int width = 0;
    int height = 0;
    std::uint32_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
};

// Makes a sprite's pixels ready to be drawn as a plain copy: resampled once to the size it is
// drawn at, or turned once to the angle it is drawn at, so a frame never scales or rotates
// per pixel. Filtering happens in premultiplied alpha (transparent pixels keep their colour
// out of the edges) with a tent filter as wide as the shrink, which is bilinear when
// enlarging. Results are new surfaces the caller frees: ARGB8888, or XRGB8888 (SDL's RGB888)
// for a sprite without translucent pixels. Null, with SDL_GetError, if SDL cannot make one.
//
// A large bake (the full-screen background, before the first frame can show) is shared
// among a few threads by bands of rows, and each pixel's four channels are filtered at once
// where the machine has vectors. Every way gives the same bytes: each channel sees the same
// float operations in the same order.
// How a bake is computed; what it makes does not depend on it.
struct BakeMethod {
    bool vectors = true;  // four channels at once, where the machine can
    int bands = 0;        // bands of rows baked side by side; 0: as many as the size pays for
};

class SpriteBaker {
public:
    static SDL_Surface* Scaled(SDL_Surface* source, int width, int height, bool opaque, BakeMethod method = {});
    // The sprite at width x height, flipped top to bottom first if `mirrored`, then turned
    // clockwise on screen by `degrees` about its centre, in the smallest box holding it.
    static SDL_Surface* Turned(SDL_Surface* source, int width, int height, double degrees, bool mirrored, BakeMethod method = {});
    // The box Turned makes for those arguments.
    static void TurnedSize(int width, int height, double degrees, int& boxWidth, int& boxHeight);
    // `pixels` (taken, freed) centred in a new, bigger, clear ARGB surface of `width` x
    // `height` (half a pixel to the top left where it cannot be exactly); null if none could
    // be made.
    static SDL_Surface* Inset(SDL_Surface* pixels, int width, int height);
    // Lays `overlay` over `pixels` in place, pixel for pixel, as drawing one over the other
    // would; both of one size. Each is ARGB, or XRGB if said `opaque` (which `pixels` stay).
    static void LayOver(const PixelGrid& pixels, bool opaque, const PixelGrid& overlay, bool overlayOpaque);
    // Writes `from`'s pixels into `to` (of one size; they may be the same) with `light` mixed
    // into every pixel's colour, `light.a` of the way (255: all of it), keeping each pixel's
    // alpha byte: a clear pixel stays clear.
    static void Light(const PixelGrid& from, const PixelGrid& to, SDL_Color light);
};

}  // namespace engine
