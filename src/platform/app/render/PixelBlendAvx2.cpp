#include "platform/app/render/PixelBlendSets.h"

// Built for every x86-64, run only where the processor has AVX2: only the functions defined
// below the target switch use it, so nothing shared with the rest of the program (an inline
// function of a header, say) is ever compiled for it.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#include "platform/app/render/PixelBlendWide.h"

namespace engine {

namespace {

// Eight pixels a step; the 16-bit steps work in each 128-bit half, so packing after
// unpacking puts every pixel back where it was.
struct Avx2 {
    using Reg = __m256i;
    static constexpr int kPixels = 8;
    static Reg Load(const std::uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void Store(std::uint32_t* p, Reg x) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), x); }
    // The first `count` pixels (fewer than eight), the rest zero; memory past them untouched.
    static Reg FirstOf(int count) { return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)); }
    static Reg LoadPart(const std::uint32_t* p, int count) { return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), FirstOf(count)); }
    static void StorePart(std::uint32_t* p, Reg x, int count) { _mm256_maskstore_epi32(reinterpret_cast<int*>(p), FirstOf(count), x); }
    static Reg Zero() { return _mm256_setzero_si256(); }
    static Reg Set16(std::uint16_t v) { return _mm256_set1_epi16(static_cast<short>(v)); }
    static Reg Set32(std::uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
    static Reg Set64(std::uint64_t v) { return _mm256_set1_epi64x(static_cast<long long>(v)); }
    static Reg And(Reg a, Reg b) { return _mm256_and_si256(a, b); }
    static Reg AndNot(Reg mask, Reg x) { return _mm256_andnot_si256(mask, x); }
    static Reg Or(Reg a, Reg b) { return _mm256_or_si256(a, b); }
    static Reg Xor(Reg a, Reg b) { return _mm256_xor_si256(a, b); }
    static Reg Eq32(Reg a, Reg b) { return _mm256_cmpeq_epi32(a, b); }
    static constexpr int kAllBits = -1;  // Bits of a mask set throughout
    static int Bits(Reg mask) { return _mm256_movemask_epi8(mask); }
    static Reg Lo8(Reg x, Reg zero) { return _mm256_unpacklo_epi8(x, zero); }
    static Reg Hi8(Reg x, Reg zero) { return _mm256_unpackhi_epi8(x, zero); }
    static Reg PackUs16(Reg lo, Reg hi) { return _mm256_packus_epi16(lo, hi); }
    static Reg MulLo16(Reg a, Reg b) { return _mm256_mullo_epi16(a, b); }
    static Reg MulHiU16(Reg a, Reg b) { return _mm256_mulhi_epu16(a, b); }
    static Reg Add16(Reg a, Reg b) { return _mm256_add_epi16(a, b); }
    static Reg Shr16(Reg x, int bits) { return _mm256_srli_epi16(x, bits); }
    static Reg ShuffleWords3333(Reg x) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(x, 0xFF), 0xFF); }
};

void Over(std::uint32_t* dst, int dstStride, const std::uint32_t* src, int srcStride, int width, int rows) {
    blend::WideRows<Avx2>::Over(dst, dstStride, src, srcStride, width, rows);
}
void Tinted(std::uint32_t* dst, int dstStride, const std::uint32_t* src, int srcStride, int width, int rows, PixelTint tint) {
    blend::WideRows<Avx2>::Tinted(dst, dstStride, src, srcStride, width, rows, tint);
}
void Lit(std::uint32_t* dst, int dstStride, const std::uint32_t* src, int srcStride, int width, int rows, PixelTint light) {
    blend::WideRows<Avx2>::Lit(dst, dstStride, src, srcStride, width, rows, light);
}
void Fill(std::uint32_t* dst, int dstStride, int width, int rows, PixelTint colour) {
    blend::WideRows<Avx2>::Fill(dst, dstStride, width, rows, colour);
}
void LitOver(std::uint32_t* dst, int dstStride, const std::uint32_t* src, int srcStride, int width, int rows, PixelTint light) {
    blend::WideRows<Avx2>::LitOver(dst, dstStride, src, srcStride, width, rows, light);
}

}  // namespace

}  // namespace engine

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

namespace engine {

const BlendRows* Avx2BlendRows() {
    static const BlendRows rows{"avx2", Over, Tinted, Lit, LitOver, Fill};
    return __builtin_cpu_supports("avx2") ? &rows : nullptr;
}

}  // namespace engine

#else

namespace engine {
const BlendRows* Avx2BlendRows() { return nullptr; }
}  // namespace engine

#endif
