#include "platform/resources/PngCheck.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace engine {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return (static_cast<std::uint32_t>(b[at]) << 24) | (static_cast<std::uint32_t>(b[at + 1]) << 16) |
           (static_cast<std::uint32_t>(b[at + 2]) << 8) | static_cast<std::uint32_t>(b[at + 3]);
}

// The CRC-32 every PNG chunk carries over its type and data. Every sprite is checked at each
// launch, so it is taken eight bytes a step: table k gives the CRC of a byte followed by k
// zero bytes, and eight lookups stand for eight single steps.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CrcTables MakeCrcTables() {
    CrcTables t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][n] = c;
    }
    for (std::size_t k = 1; k < t.size(); ++k) {
        for (std::uint32_t n = 0; n < 256; ++n) t[k][n] = t[0][t[k - 1][n] & 0xFFu] ^ (t[k - 1][n] >> 8);
    }
    return t;
}

constexpr CrcTables kCrcTables = MakeCrcTables();

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    const auto& t = kCrcTables;
    std::uint32_t crc = 0xFFFFFFFFu;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        const std::uint32_t low = crc ^ (static_cast<std::uint32_t>(bytes[i]) | (static_cast<std::uint32_t>(bytes[i + 1]) << 8) |
                                         (static_cast<std::uint32_t>(bytes[i + 2]) << 16) | (static_cast<std::uint32_t>(bytes[i + 3]) << 24));
        crc = t[7][low & 0xFFu] ^ t[6][(low >> 8) & 0xFFu] ^ t[5][(low >> 16) & 0xFFu] ^ t[4][low >> 24] ^ t[3][bytes[i + 4]] ^
              t[2][bytes[i + 5]] ^ t[1][bytes[i + 6]] ^ t[0][bytes[i + 7]];
    }
    for (; i < bytes.size(); ++i) crc = t[0][(crc ^ bytes[i]) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Bit depths the format allows for each colour type.
bool DepthFits(std::uint8_t colourType, std::uint8_t depth) {
    switch (colourType) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6: return depth == 8 || depth == 16;
        default: return false;
    }
}

std::string HeaderProblem(std::span<const std::uint8_t> ihdr) {
    if (ihdr.size() != 13) return "a damaged IHDR chunk";
    const std::uint32_t width = U32(ihdr, 0);
    const std::uint32_t height = U32(ihdr, 4);
    if (width == 0 || height == 0) return "an image of no pixels";
    if (width > kMaxPngSide || height > kMaxPngSide) {
        return "too large (" + std::to_string(width) + " x " + std::to_string(height) + " pixels; a sprite may be at most " +
               std::to_string(kMaxPngSide) + " on a side)";
    }
    if (!DepthFits(ihdr[9], ihdr[8]) || ihdr[10] != 0 || ihdr[11] != 0 || ihdr[12] > 1) return "an unusable IHDR chunk";
    return {};
}

}  // namespace

PngSize PngSizeOf(std::span<const std::uint8_t> bytes) {
    // The signature, IHDR's length and type, then its width and height.
    return {static_cast<int>(U32(bytes, 16)), static_cast<int>(U32(bytes, 20))};
}

std::string PngProblem(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return "empty file";
    if (bytes.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
        return "not a PNG file";
    }
    std::size_t at = kSignature.size();
    bool first = true;
    bool haveData = false;
    bool needsPalette = false;
    bool havePalette = false;
    while (at < bytes.size()) {
        if (bytes.size() - at < 12) return "cut off inside a chunk";
        const std::uint32_t length = U32(bytes, at);
        if (length > bytes.size() - at - 12) return "cut off inside a chunk";
        const std::span<const std::uint8_t> typed = bytes.subspan(at + 4, 4 + length);
        const std::string_view type(reinterpret_cast<const char*>(typed.data()), 4);
        if (Crc32(typed) != U32(bytes, at + 8 + length)) return "damaged (the " + std::string(type) + " chunk fails its CRC)";
        const std::span<const std::uint8_t> data = typed.subspan(4);
        if (first != (type == "IHDR")) return "damaged (IHDR is not the first chunk)";
        if (first) {
            const std::string problem = HeaderProblem(data);
            if (!problem.empty()) return problem;
            needsPalette = data[9] == 3;
            first = false;
        } else if (type == "PLTE") {
            havePalette = true;
        } else if (type == "IDAT") {
            haveData = true;
        } else if (type == "IEND") {
            if (!haveData) return "no image data";
            if (needsPalette && !havePalette) return "a palette image without its palette";
            return {};
        }
        at += 12 + length;
    }
    return "cut off (no IEND chunk)";
}

}  // namespace engine
