/*
 * Builds a complete PNG in memory and writes it to disk in one go. The pixel rows are gathered
 * with a filter byte before each, compressed as one zlib stream, and wrapped in chunks after the
 * signature. Bad arguments, failed compression and file errors all come back as false.
 */
#include "PngFile.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

namespace blockshot::assetgen {

namespace {

constexpr int kFastestLevel = 1;

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// The length counts the data alone, while the checksum covers type and data. typeAt is an index,
// since a pointer would dangle once the inserts reallocate.
void PutChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

} // namespace

bool PngFile::Write(const std::string& path, int width, int height, const std::uint8_t* rgba, int pitch) {
    if (width <= 0 || height <= 0 || rgba == nullptr) {
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> rows;
    rows.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        rows.push_back(0); // filter type None
        // pitch is the byte step between source rows and may exceed rowBytes; the padding is not
        // copied.
        const std::uint8_t* row = rgba + static_cast<std::ptrdiff_t>(y) * pitch;
        rows.insert(rows.end(), row, row + rowBytes);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), kFastestLevel) != Z_OK) {
        return false;
    }
    // compress2 has replaced the worst-case bound with the real size, so the unused tail must be
    // cut before it lands in IDAT.
    packed.resize(packedSize);

    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter set, not interlaced

    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", packed);
    PutChunk(file, "IEND", {});

    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose runs first so the file is closed even after a short write, and a failed final flush
    // counts as failure.
    return std::fclose(out) == 0 && written;
}

} // namespace blockshot::assetgen
