#include "platform/app/render/PixelBlend.h"

#include <array>

#include "platform/app/render/PixelBlendRows.h"
#include "platform/app/render/PixelBlendSets.h"

namespace engine {

namespace {

void OverScalar(std::uint32_t* dst, int dstStride, const std::uint32_t* src, int srcStride, int width, int rows) {
    for (int row = 0; row < rows; ++row, dst += dstStride, src += srcStride) {
        for (int i = 0; i < width; ++i) dst[i] = blend::Over(dst[i], src[i]);
    }
}

void TintedScalar(std::uint32_t* dst, int dstStride, const std::uint32_t* src, int srcStride, int width, int rows, PixelTint tint) {
    for (int row = 0; row < rows; ++row, dst += dstStride, src += srcStride) {
        for (int i = 0; i < width; ++i) {
            // Clear pixels leave the colour as it was, whatever the tint.
            if ((src[i] >> 24) != 0) dst[i] = blend::TintedOver(dst[i], src[i], tint);
        }
    }
}

void LitScalar(std::uint32_t* dst, int dstStride, const std::uint32_t* src, int srcStride, int width, int rows, PixelTint light) {
    for (int row = 0; row < rows; ++row, dst += dstStride, src += srcStride) {
        for (int i = 0; i < width; ++i) dst[i] = blend::Lit(src[i], light);
    }
}

void LitOverScalar(std::uint32_t* dst, int dstStride, const std::uint32_t* src, int srcStride, int width, int rows, PixelTint light) {
    for (int row = 0; row < rows; ++row, dst += dstStride, src += srcStride) {
        for (int i = 0; i < width; ++i) dst[i] = blend::Over(dst[i], blend::Lit(src[i], light));
    }
}

void FillScalar(std::uint32_t* dst, int dstStride, int width, int rows, PixelTint colour) {
    for (int row = 0; row < rows; ++row, dst += dstStride) {
        for (int i = 0; i < width; ++i) dst[i] = blend::FillOver(dst[i], colour);
    }
}

constexpr BlendRows kScalarRows{"scalar", OverScalar, TintedScalar, LitScalar, LitOverScalar, FillScalar};

// Fixed once the processor has been asked; the widest last.
struct Runnable {
    std::array<const BlendRows*, 3> sets{};
    std::size_t count = 0;
    Runnable() {
        for (const BlendRows* rows : {ScalarBlendRows(), Sse2BlendRows(), Avx2BlendRows()}) {
            if (rows) sets[count++] = rows;
        }
    }
};

const Runnable& TheRunnable() {
    static const Runnable runnable;
    return runnable;
}

}  // namespace

const BlendRows* ScalarBlendRows() { return &kScalarRows; }

const BlendRows& FastestBlendRows() {
    const Runnable& runnable = TheRunnable();
    return *runnable.sets[runnable.count - 1];
}

std::span<const BlendRows* const> RunnableBlendRows() {
    const Runnable& runnable = TheRunnable();
    return {runnable.sets.data(), runnable.count};
}

}  // namespace engine
