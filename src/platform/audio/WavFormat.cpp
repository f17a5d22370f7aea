/*
 * Turns the header of a sound file into a sample layout, or into a reason for refusing it.
 * ReadFile checks the size, loads the file whole and picks a parser by its first four bytes. Parse
 * walks the RIFF chunks, needs "fmt " before "data", and returns as soon as it reaches a complete
 * "data" chunk. The byte helpers do no bounds checks, so callers must first make sure enough bytes
 * are there.
 */
#include "platform/audio/WavFormat.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Bytes are widened to unsigned before shifting; a bare byte promotes to int, where 0x80 shifted
// by 24 would reach the sign bit.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The array reference accepts four-character literals with their terminator, which is not
// compared.
bool TagIs(std::span<const std::uint8_t> b, std::size_t at, const char (&tag)[5]) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (b[at + i] != static_cast<std::uint8_t>(tag[i])) return false;
    }
    return true;
}

}  // namespace

float WavFormat::LengthSeconds() const {
    // Needs nonzero rate, channels and bits, which both parsers check before returning a format.
    // 16-bit stereo at 44100 Hz is 176400 bytes per second, so 352800 data bytes last 2 s.
    const double bytesPerSecond = static_cast<double>(sampleRate) * channels * (bitsPerSample / 8);
    return static_cast<float>(dataBytes / bytesPerSecond);
}

std::optional<WavFormat> WavFormat::Parse(std::span<const std::uint8_t> bytes, std::string& problem) {
    const auto refuse = [&problem](std::string why) {
        problem = std::move(why);
        return std::nullopt;
    };
    if (bytes.empty()) return refuse("empty file");
    if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) return refuse("not a RIFF/WAVE file");

    WavFormat format;
    bool haveFormat = false;
    std::size_t at = 12;
    // Chunks are walked rather than assumed at fixed offsets: writers put LIST/fact chunks
    // before "data" freely.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        const std::size_t available = bytes.size() - body;
        if (TagIs(bytes, at, "fmt ")) {
            // Checks both the claimed size and the bytes really present, because the fields below
            // reach up to body + 15.
            if (size < 16 || available < 16) return refuse("cut off inside the \"fmt \" chunk");
            const std::uint16_t tag = U16(bytes, body);
            if (tag != kFormatPcm && tag != kFormatFloat && tag != kFormatExtensible) {
                return refuse("compressed samples (format " + std::to_string(tag) + "); only PCM and float are played");
            }
            format.channels = U16(bytes, body + 2);
            format.sampleRate = static_cast<int>(U32(bytes, body + 4));
            format.bitsPerSample = U16(bytes, body + 14);
            const bool bitsOk = format.bitsPerSample == 8 || format.bitsPerSample == 16 ||
                                format.bitsPerSample == 24 || format.bitsPerSample == 32;
            // A rate above the int range has turned negative in the cast, so the same test refuses
            // it. Whole-byte sample sizes keep the division by 8 in LengthSeconds exact.
            if (format.channels <= 0 || format.sampleRate <= 0 || !bitsOk) return refuse("an unusable \"fmt \" chunk");
            haveFormat = true;
        } else if (TagIs(bytes, at, "data")) {
            if (!haveFormat) return refuse("a \"data\" chunk before any \"fmt \" chunk");
            if (size > available) {
                return refuse("cut off: the \"data\" chunk claims " + std::to_string(size) + " bytes, the file holds " +
                              std::to_string(available));
            }
            format.dataBytes = size;
            return format;
        }
        // Chunk bodies are padded to an even size.
        const std::size_t next = body + static_cast<std::size_t>(size) + (size & 1u);
        // A 5-byte chunk at offset 12 has its body at 20 and the next chunk at 26, counting the
        // pad byte. Where size_t is 32 bits, a huge size can wrap the sum back to an earlier
        // offset, and the walk might never end.
        if (next <= at) return refuse("a damaged chunk header");
        at = next;
    }
    return refuse(haveFormat ? "no \"data\" chunk" : "no \"fmt \" chunk");
}

std::optional<WavFormat> WavFormat::ReadFile(const std::filesystem::path& file, std::string& problem) {
    std::error_code ec;
    // With the error_code overload, a missing file is reported through `problem` instead of as an
    // exception.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        problem = "cannot be read";
        return std::nullopt;
    }
    if (size > kMaxFileBytes) {
        problem = "too large (" + std::to_string(size) + " bytes; a sound may have at most " + std::to_string(kMaxFileBytes) + ")";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot be read";
        return std::nullopt;
    }
    // In one read: a byte at a time through a stream iterator was a good part of a launch.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!bytes.empty()) in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Keeps just the bytes that arrived, so a short read is parsed as a shorter file rather than
    // one filled out with zeros.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    const bool ogg = bytes.size() >= 4 && TagIs(bytes, 0, "OggS");
    return ogg ? ParseOggVorbis(bytes, problem) : Parse(bytes, problem);
}

}  // namespace engine
