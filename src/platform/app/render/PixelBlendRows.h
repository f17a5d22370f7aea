#pragma once
// The pixel arithmetic every set of blend loops shares (see PixelBlend.h): one pixel at a
// time, for the portable loops and for the few pixels at the end of a wider loop's row.
#include <cstdint>

#include "platform/app/render/PixelBlend.h"

namespace engine::blend {

// SDL's plain blend, channel by channel: the source by its alpha and the destination by the
// rest, each rounded down by a shift. Alpha 0 leaves the pixel and 255 copies it, as SDL's do.
inline std::uint32_t Over(std::uint32_t d, std::uint32_t s) {
    const std::uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t weight = shift == 24 ? 255u : a;
        const std::uint32_t c = ((((s >> shift) & 0xFF) * weight) >> 8) + ((((d >> shift) & 0xFF) * (255u - a)) >> 8);
        out |= c << shift;
    }
    return out;
}

// SDL's blend of a modded source: tint, then the source's colour by its alpha, then the
// destination by the rest, each divided by 255 and rounded down.
inline std::uint32_t TintedOver(std::uint32_t d, std::uint32_t s, PixelTint tint) {
    const std::uint32_t a = ((s >> 24) * tint.a) / 255u;
    const std::uint32_t mods[3] = {tint.b, tint.g, tint.r};
    std::uint32_t out = 0;
    for (int channel = 0; channel < 3; ++channel) {
        const int shift = channel * 8;
        const std::uint32_t c = (((s >> shift) & 0xFF) * mods[channel]) / 255u;
        out |= ((c * a) / 255u + ((255u - a) * ((d >> shift) & 0xFF)) / 255u) << shift;
    }
    return out;
}

// The source's colour moved `light.a` 255ths of the way to the light's, rounded; its alpha kept.
inline std::uint32_t Lit(std::uint32_t s, PixelTint light) {
    const std::uint32_t a = light.a;
    const std::uint32_t colours[3] = {light.b, light.g, light.r};
    std::uint32_t out = s & 0xFF000000u;
    for (int channel = 0; channel < 3; ++channel) {
        const int shift = channel * 8;
        out |= ((((s >> shift) & 0xFF) * (255u - a) + colours[channel] * a + 127u) / 255u) << shift;
    }
    return out;
}

// SDL's blended fill of one colour over a pixel.
inline std::uint32_t FillOver(std::uint32_t d, PixelTint colour) {
    const std::uint32_t a = colour.a;
    const std::uint32_t colours[3] = {colour.b, colour.g, colour.r};
    std::uint32_t out = 0;
    for (int channel = 0; channel < 3; ++channel) {
        const int shift = channel * 8;
        out |= (((d >> shift) & 0xFF) * (255u - a) / 255u + colours[channel] * a / 255u) << shift;
    }
    return out;
}

}  // namespace engine::blend
