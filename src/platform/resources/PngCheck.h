#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Why `bytes` are no PNG the game can use, or empty when they are one: the signature, every
// chunk whole and matching its CRC, a sane IHDR first, IDAT data and IEND last. Sprites are
// checked with this before the image library sees them, so a cut-off or damaged file is
// refused with our own message rather than the decoder's chatter on the terminal.
std::string PngProblem(std::span<const std::uint8_t> bytes);

struct PngSize {
    int width = 0;
    int height = 0;
};

// The size IHDR gives; only for bytes PngProblem found no fault in.
PngSize PngSizeOf(std::span<const std::uint8_t> bytes);

// Far above any sprite the game draws.
inline constexpr std::uint32_t kMaxPngSide = 16384;
inline constexpr std::uintmax_t kMaxPngFileBytes = 64u << 20;

}  // namespace engine
