#pragma once
// The blend loops written once over a vector of pixels, for each SIMD width to instantiate
// with its own registers (`V`, see PixelBlendSse2.cpp): V::kPixels pixels a step, each step's
// pixels widened to 16-bit channels in two halves, worked on and packed back, a row's last
// few pixels through one more step that reads and writes only them. The results are the one-pixel
// arithmetic's of PixelBlendRows.h.
#include <cstdint>

#include "platform/app/render/PixelBlend.h"

namespace engine::blend {

template <class V>
struct WideRows {
    using R = typename V::Reg;

    // In 16-bit channels, B G R A per pixel.
    static R SpreadAlpha(R x) { return V::ShuffleWords3333(x); }
    // x / 255 rounded down, exact for every x up to 65535.
    static R Div255(R x) { return V::Shr16(V::MulHiU16(x, V::Set16(0x8081)), 7); }
    static R Select(R mask, R yes, R no) { return V::Or(V::And(mask, yes), V::AndNot(mask, no)); }

    static R OverHalf(R s, R d) {
        const R a = SpreadAlpha(s);
        // The alpha channel is weighed by 255, not by itself, as SDL's is.
        const R sourceWeight = V::Or(a, V::Set64(0x00FF000000000000ull));
        const R destWeight = V::Xor(a, V::Set16(0x00FF));
        return V::Add16(V::Shr16(V::MulLo16(s, sourceWeight), 8), V::Shr16(V::MulLo16(d, destWeight), 8));
    }

    static R OverStep(R s, R d, R zero, int clearBits, int solidBits) {
        R out = V::PackUs16(OverHalf(V::Lo8(s, zero), V::Lo8(d, zero)), OverHalf(V::Hi8(s, zero), V::Hi8(d, zero)));
        // Most steps that get here are translucent throughout (a flash, a glow).
        if ((clearBits | solidBits) == 0) return out;
        const R alpha = V::And(s, V::Set32(0xFF000000u));
        out = Select(V::Eq32(alpha, V::Set32(0xFF000000u)), s, out);
        return Select(V::Eq32(alpha, zero), d, out);
    }

    // A light's weights per 16-bit channel: the source's share (255 for alpha, which stays)
    // and the light's plus half a step to round; at most 255 * 255 + 127, so none overflows.
    struct Light {
        R keep;
        R lit;
        explicit Light(PixelTint light) {
            const std::uint64_t a = light.a;
            const std::uint64_t rest = 255u - a;
            keep = V::Set64((std::uint64_t{255} << 48) | (rest << 32) | (rest << 16) | rest);
            lit = V::Set64((std::uint64_t{127} << 48) | ((light.r * a + 127u) << 32) | ((light.g * a + 127u) << 16) | (light.b * a + 127u));
        }
        R Apply(R s, R zero) const {
            return V::PackUs16(Div255(V::Add16(V::MulLo16(V::Lo8(s, zero), keep), lit)),
                               Div255(V::Add16(V::MulLo16(V::Hi8(s, zero), keep), lit)));
        }
    };

    // Lays each step of the source over the destination, lit first when `kLit` (a light keeps
    // alpha, so clear and solid steps are told from the source as it is).
    template <bool kLit>
    static void OverRow(std::uint32_t* dst, const std::uint32_t* src, int count, const Light* light = nullptr) {
        const R zero = V::Zero();
        const R alphaBits = V::Set32(0xFF000000u);
        int i = 0;
        for (; i + V::kPixels <= count; i += V::kPixels) {
            const R s = V::Load(src + i);
            const R alpha = V::And(s, alphaBits);
            const int clearBits = V::Bits(V::Eq32(alpha, zero));
            if (clearBits == V::kAllBits) continue;
            const R laid = kLit ? light->Apply(s, zero) : s;
            const int solidBits = V::Bits(V::Eq32(alpha, alphaBits));
            if (solidBits == V::kAllBits) {
                V::Store(dst + i, laid);
                continue;
            }
            V::Store(dst + i, OverStep(laid, V::Load(dst + i), zero, clearBits, solidBits));
        }
        if (i == count) return;
        // The last few pixels: one more step over just them (the rest read as clear).
        const int left = count - i;
        const R s = V::LoadPart(src + i, left);
        const R alpha = V::And(s, alphaBits);
        const int clearBits = V::Bits(V::Eq32(alpha, zero));
        if (clearBits == V::kAllBits) return;
        const R laid = kLit ? light->Apply(s, zero) : s;
        V::StorePart(dst + i, OverStep(laid, V::LoadPart(dst + i, left), zero, clearBits, V::Bits(V::Eq32(alpha, alphaBits))), left);
    }

    static void Over(std::uint32_t* dst, int dstStride, const std::uint32_t* src, int srcStride, int width, int rows) {
        for (int row = 0; row < rows; ++row, dst += dstStride, src += srcStride) OverRow<false>(dst, src, width);
    }

    static R TintedHalf(R s, R d, R tint) {
        const R tinted = Div255(V::MulLo16(s, tint));
        const R a = SpreadAlpha(tinted);
        const R premultiplied = Div255(V::MulLo16(tinted, V::Or(a, V::Set64(0x00FF000000000000ull))));
        return V::Add16(premultiplied, Div255(V::MulLo16(d, V::Xor(a, V::Set16(0x00FF)))));
    }

    static void TintedRow(std::uint32_t* dst, const std::uint32_t* src, int count, R weights) {
        const R zero = V::Zero();
        const R alphaBits = V::Set32(0xFF000000u);
        const R colourBits = V::Set32(0x00FFFFFFu);
        int i = 0;
        for (; i + V::kPixels <= count; i += V::kPixels) {
            const R s = V::Load(src + i);
            // Clear pixels leave the colour as it was, whatever the tint.
            if (V::Bits(V::Eq32(V::And(s, alphaBits), zero)) == V::kAllBits) continue;
            const R d = V::Load(dst + i);
            const R out =
                V::PackUs16(TintedHalf(V::Lo8(s, zero), V::Lo8(d, zero), weights), TintedHalf(V::Hi8(s, zero), V::Hi8(d, zero), weights));
            V::Store(dst + i, V::And(out, colourBits));
        }
        if (i == count) return;
        const int left = count - i;
        const R s = V::LoadPart(src + i, left);
        const R d = V::LoadPart(dst + i, left);
        const R out =
            V::PackUs16(TintedHalf(V::Lo8(s, zero), V::Lo8(d, zero), weights), TintedHalf(V::Hi8(s, zero), V::Hi8(d, zero), weights));
        V::StorePart(dst + i, V::And(out, colourBits), left);
    }

    static void Tinted(std::uint32_t* dst, int dstStride, const std::uint32_t* src, int srcStride, int width, int rows, PixelTint tint) {
        const R weights = V::Set64((std::uint64_t{tint.a} << 48) | (std::uint64_t{tint.r} << 32) | (std::uint64_t{tint.g} << 16) |
                                   std::uint64_t{tint.b});
        for (int row = 0; row < rows; ++row, dst += dstStride, src += srcStride) TintedRow(dst, src, width, weights);
    }

    static void Lit(std::uint32_t* dst, int dstStride, const std::uint32_t* src, int srcStride, int width, int rows, PixelTint tint) {
        const Light light(tint);
        const R zero = V::Zero();
        for (int row = 0; row < rows; ++row, dst += dstStride, src += srcStride) {
            int i = 0;
            for (; i + V::kPixels <= width; i += V::kPixels) V::Store(dst + i, light.Apply(V::Load(src + i), zero));
            if (i == width) continue;
            const int left = width - i;
            V::StorePart(dst + i, light.Apply(V::LoadPart(src + i, left), zero), left);
        }
    }

    static void Fill(std::uint32_t* dst, int dstStride, int width, int rows, PixelTint colour) {
        const std::uint64_t a = colour.a;
        const std::uint64_t rest = 255u - a;
        const R weights = V::Set64((rest << 32) | (rest << 16) | rest);
        const R laid = V::Set64(((colour.r * a / 255u) << 32) | ((colour.g * a / 255u) << 16) | (colour.b * a / 255u));
        const R zero = V::Zero();
        const auto step = [&](R d) {
            return V::PackUs16(V::Add16(Div255(V::MulLo16(V::Lo8(d, zero), weights)), laid),
                               V::Add16(Div255(V::MulLo16(V::Hi8(d, zero), weights)), laid));
        };
        for (int row = 0; row < rows; ++row, dst += dstStride) {
            int i = 0;
            for (; i + V::kPixels <= width; i += V::kPixels) V::Store(dst + i, step(V::Load(dst + i)));
            if (i == width) continue;
            const int left = width - i;
            V::StorePart(dst + i, step(V::LoadPart(dst + i, left)), left);
        }
    }

    static void LitOver(std::uint32_t* dst, int dstStride, const std::uint32_t* src, int srcStride, int width, int rows, PixelTint tint) {
        const Light light(tint);
        for (int row = 0; row < rows; ++row, dst += dstStride, src += srcStride) OverRow<true>(dst, src, width, &light);
    }
};

}  // namespace engine::blend
