#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace engine {

// What the RIFF header of a PCM WAV file says about its samples. Read by us rather than asked
// of SDL_mixer, so a clip knows its length even when no mixer is open.
struct WavFormat {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::uint32_t dataBytes = 0;  // sample bytes actually present in the file

    float LengthSeconds() const;

    // None unless the bytes are a RIFF/WAVE file with a usable "fmt " chunk and a "data"
    // chunk. A data chunk that claims more bytes than the file holds is cut to what is there.
    static std::optional<WavFormat> Parse(std::span<const std::uint8_t> bytes);
    static std::optional<WavFormat> ReadFile(const std::filesystem::path& file);
};

}  // namespace engine
