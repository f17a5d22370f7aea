/*
 * Builds a WAV file in memory from a handful of settings and can write it to a temporary folder of
 * this process. Bytes() lays out the RIFF header, an optional LIST chunk, the format and the
 * samples in file order, then fills in the total size. Write() saves that result and returns its
 * path, so tests set fields first and call it last.
 */
#pragma once
#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Writes small WAV files for the audio tests, with knobs for the ways real files differ.
struct TestWav {
    int sampleRate = 22050;
    int channels = 1;
    int bitsPerSample = 16;
    std::uint32_t frames = 11025;
    std::uint16_t formatTag = 1;     // 1 = PCM
    bool listChunkBeforeData = false;
    std::uint32_t claimedExtraBytes = 0;  // the data chunk claims more than is written

    std::vector<std::uint8_t> Bytes() const {
        // The defaults give 11025 frames * 2 bytes = 22050 bytes.
        const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels * bitsPerSample / 8);
        std::vector<std::uint8_t> out;
        auto tag = [&](const char* t) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
        };
        auto u16 = [&](std::uint32_t v) {
            out.push_back(static_cast<std::uint8_t>(v));
            out.push_back(static_cast<std::uint8_t>(v >> 8));
        };
        auto u32 = [&](std::uint32_t v) {
            // Low half first, so the four bytes come out little-endian, as RIFF requires.
            u16(v & 0xFFFFu);
            u16(v >> 16);
        };
        tag("RIFF");
        u32(0);  // patched below
        tag("WAVE");
        if (listChunkBeforeData) {
            // An odd-sized chunk ahead of "fmt ": its pad byte must be skipped too.
            tag("LIST");
            u32(5);
            tag("INFO");
            out.push_back('x');
            out.push_back(0);
        }
        tag("fmt ");
        u32(16);
        u16(formatTag);
        u16(static_cast<std::uint32_t>(channels));
        u32(static_cast<std::uint32_t>(sampleRate));
        u32(static_cast<std::uint32_t>(sampleRate * channels * bitsPerSample / 8));
        u16(static_cast<std::uint32_t>(channels * bitsPerSample / 8));
        u16(static_cast<std::uint32_t>(bitsPerSample));
        tag("data");
        // With claimedExtraBytes above zero, the header promises bytes that the loop below does
        // not write.
        u32(dataBytes + claimedExtraBytes);
        // A repeatable pattern whose bytes stay within 0 to 63.
        for (std::uint32_t i = 0; i < dataBytes; ++i) out.push_back(static_cast<std::uint8_t>((i * 37u) & 0x3Fu));
        // The RIFF size leaves out the tag and the size field itself, 8 bytes. The default file
        // has 44 + 22050 = 22094 bytes, so 22086 is stored. It counts what was really written,
        // without the claimed extra.
        const std::uint32_t riffSize = static_cast<std::uint32_t>(out.size() - 8);
        for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<std::uint8_t>(riffSize >> (8 * i));
        return out;
    }

    std::filesystem::path Write(const std::string& fileName) const {
        const auto dir = std::filesystem::temp_directory_path() / ("blockshot_audio_tests-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        const auto file = dir / fileName;
        const auto bytes = Bytes();
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return file;
    }
};
