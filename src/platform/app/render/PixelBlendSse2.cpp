#include "platform/app/render/PixelBlendSets.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#include "platform/app/render/PixelBlendWide.h"

namespace engine {

namespace {

// Four pixels a step; every x86-64 has these.
struct Sse2 {
    using Reg = __m128i;
    static constexpr int kPixels = 4;
    static Reg Load(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void Store(std::uint32_t* p, Reg x) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), x); }
    // The first `count` pixels (fewer than four), the rest zero; memory past them untouched.
    static Reg LoadPart(const std::uint32_t* p, int count) {
        const int c = count;
        return _mm_setr_epi32(static_cast<int>(p[0]), c > 1 ? static_cast<int>(p[1]) : 0, c > 2 ? static_cast<int>(p[2]) : 0, 0);
    }
    static void StorePart(std::uint32_t* p, Reg x, int count) {
        p[0] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(x));
        if (count > 1) p[1] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(x, 4)));
        if (count > 2) p[2] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(x, 8)));
    }
    static Reg Zero() { return _mm_setzero_si128(); }
    static Reg Set16(std::uint16_t v) { return _mm_set1_epi16(static_cast<short>(v)); }
    static Reg Set32(std::uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
    static Reg Set64(std::uint64_t v) { return _mm_set1_epi64x(static_cast<long long>(v)); }
    static Reg And(Reg a, Reg b) { return _mm_and_si128(a, b); }
    static Reg AndNot(Reg mask, Reg x) { return _mm_andnot_si128(mask, x); }
    static Reg Or(Reg a, Reg b) { return _mm_or_si128(a, b); }
    static Reg Xor(Reg a, Reg b) { return _mm_xor_si128(a, b); }
    static Reg Eq32(Reg a, Reg b) { return _mm_cmpeq_epi32(a, b); }
    static constexpr int kAllBits = 0xFFFF;  // Bits of a mask set throughout
    static int Bits(Reg mask) { return _mm_movemask_epi8(mask); }
    static Reg Lo8(Reg x, Reg zero) { return _mm_unpacklo_epi8(x, zero); }
    static Reg Hi8(Reg x, Reg zero) { return _mm_unpackhi_epi8(x, zero); }
    static Reg PackUs16(Reg lo, Reg hi) { return _mm_packus_epi16(lo, hi); }
    static Reg MulLo16(Reg a, Reg b) { return _mm_mullo_epi16(a, b); }
    static Reg MulHiU16(Reg a, Reg b) { return _mm_mulhi_epu16(a, b); }
    static Reg Add16(Reg a, Reg b) { return _mm_add_epi16(a, b); }
    static Reg Shr16(Reg x, int bits) { return _mm_srli_epi16(x, bits); }
    static Reg ShuffleWords3333(Reg x) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xFF), 0xFF); }
};

constexpr BlendRows kSse2Rows{"sse2", blend::WideRows<Sse2>::Over, blend::WideRows<Sse2>::Tinted, blend::WideRows<Sse2>::Lit,
                            blend::WideRows<Sse2>::LitOver, blend::WideRows<Sse2>::Fill};

}  // namespace

const BlendRows* Sse2BlendRows() { return &kSse2Rows; }

}  // namespace engine

#else

namespace engine {
const BlendRows* Sse2BlendRows() { return nullptr; }
}  // namespace engine

#endif
