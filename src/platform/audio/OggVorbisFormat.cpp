/*
 * Works out the rate, channel count and decoded length of an Ogg Vorbis stream from its first and
 * last pages, without decoding audio. The first page's packet gives the format, and the last
 * page's granule position gives the sample count. The result is stated as 16-bit PCM bytes, so
 * LengthSeconds works on it just as for a WAV.
 */
#include <cstring>

#include "platform/audio/WavFormat.h"

namespace engine {

namespace {

// An Ogg page: "OggS", version, flags, granule position (8 bytes), serial, sequence, CRC,
// the segment count and the segment table; the packet data follows.
constexpr std::size_t kPageHeaderBytes = 27;
constexpr std::size_t kGranuleAt = 6;
constexpr std::uint8_t kLastPageFlag = 0x04;
constexpr char kCapture[] = "OggS";
constexpr unsigned char kIdentification[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
constexpr std::size_t kIdentificationBytes = 30;

bool CaptureAt(std::span<const std::uint8_t> b, std::size_t at) {
    return at + 4 <= b.size() && std::memcmp(b.data() + at, kCapture, 4) == 0;
}

std::uint64_t Le(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
    std::uint64_t value = 0;
    // Goes from the highest byte down because the fields are little-endian: 44 AC 00 00 gives
    // 0xAC44, or 44100.
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | b[at + static_cast<std::size_t>(i)];
    return value;
}

}  // namespace

std::optional<WavFormat> WavFormat::ParseOggVorbis(std::span<const std::uint8_t> bytes, std::string& problem) {
    const auto refuse = [&problem](std::string why) {
        problem = std::move(why);
        return std::nullopt;
    };
    if (bytes.empty()) return refuse("empty file");
    if (bytes.size() < kPageHeaderBytes || !CaptureAt(bytes, 0)) return refuse("not an Ogg file");
    // Byte 26 is the segment count, and the table has one byte per segment, so with one segment
    // the packet starts at 28.
    const std::size_t packet = kPageHeaderBytes + bytes[26];
    if (packet + kIdentificationBytes > bytes.size()) return refuse("cut off inside the first page");
    if (std::memcmp(bytes.data() + packet, kIdentification, sizeof kIdentification) != 0) {
        return refuse("not Ogg Vorbis (another codec's stream)");
    }
    WavFormat format;
    format.channels = bytes[packet + 11];
    format.sampleRate = static_cast<int>(Le(bytes, packet + 12, 4));
    format.bitsPerSample = 16;
    if (format.channels <= 0 || format.sampleRate <= 0) return refuse("an unusable Vorbis identification header");

    // The last page is found from the end: its granule position counts the stream's samples.
    std::size_t at = bytes.size() - kPageHeaderBytes;
    while (at > 0 && !CaptureAt(bytes, at)) --at;
    // Offset 0 is the first page, so stopping there means no later page was found. The search
    // began 27 bytes before the end, which keeps the flag and granule reads inside the buffer.
    if (at == 0 || !(bytes[at + 5] & kLastPageFlag)) return refuse("cut off: the stream has no last page");
    const std::uint64_t samples = Le(bytes, at + kGranuleAt, 8);
    const std::uint64_t dataBytes = samples * static_cast<std::uint64_t>(format.channels) * 2u;
    // The limit is 1 GiB, so a value that passes fits the 32-bit field below.
    if (dataBytes > kMaxFileBytes * 16u) return refuse("a damaged last page (" + std::to_string(samples) + " samples)");
    format.dataBytes = static_cast<std::uint32_t>(dataBytes);
    return format;
}

}  // namespace engine
