#pragma once
#include <cstdint>
#include <span>

namespace engine {

// What a drawn picture's pixels are multiplied by first: SDL's texture colour and alpha mods.
struct PixelTint {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    bool Plain() const { return (r & g & b & a) == 255; }
};

// Loops that lay rows of ARGB8888 pixels over rows of XRGB8888 ones. They give the colours
// SDL's own software blits give, to the bit (its plain per-pixel blend, and its blend of a
// colour- or alpha-modded source), so a frame looks the same whichever of the two drew it;
// they only take several pixels a step where SDL's take one. The X byte of a result is
// nobody's colour and may differ.
// Each takes `rows` rows of `width` pixels, the next row `stride` pixels on.
struct BlendRows {
    const char* name;
    void (*over)(std::uint32_t* dst, int dstStride, const std::uint32_t* src, int srcStride, int width, int rows);
    // The source's colour and alpha multiplied by `tint` first.
    void (*tinted)(std::uint32_t* dst, int dstStride, const std::uint32_t* src, int srcStride, int width, int rows, PixelTint tint);
    // Not a blend onto `dst` but a copy into it: the source with `light`'s colour mixed into
    // each pixel's, `light.a` of the way (rounded), its alpha byte kept. `dst` may be `src`.
    void (*lit)(std::uint32_t* dst, int dstStride, const std::uint32_t* src, int srcStride, int width, int rows, PixelTint light);
    // `over` of the source as `lit` makes it: the light lies on the source's pixels only.
    void (*litOver)(std::uint32_t* dst, int dstStride, const std::uint32_t* src, int srcStride, int width, int rows, PixelTint light);
    // SDL's blended fill of one colour (a dim): the destination by 255 - alpha and the colour
    // by its alpha, each divided by 255 and rounded down.
    void (*fill)(std::uint32_t* dst, int dstStride, int width, int rows, PixelTint colour);
};

// The widest loops this machine runs, chosen once.
const BlendRows& FastestBlendRows();
// Every set of loops this build holds that this machine runs, the portable one first.
std::span<const BlendRows* const> RunnableBlendRows();

}  // namespace engine
