#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace engine {

// What the RIFF header of a PCM WAV file says about its samples, or an Ogg Vorbis file's
// headers about the 16-bit PCM it decodes to. Read by us rather than asked of SDL_mixer, so a
// clip knows its length even when no mixer is open.
struct WavFormat {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::uint32_t dataBytes = 0;  // sample bytes actually present in the file

    float LengthSeconds() const;

    // None, with the reason in `problem`, unless the bytes are a RIFF/WAVE file with a usable
    // "fmt " chunk and a whole "data" chunk: a data chunk that claims more bytes than the file
    // holds is a cut-off file, refused rather than played short.
    static std::optional<WavFormat> Parse(std::span<const std::uint8_t> bytes, std::string& problem);
    // The same for Ogg Vorbis: the identification header's rate and channels, and the sample
    // count the last page's granule position gives. A stream without its last page is cut off.
    static std::optional<WavFormat> ParseOggVorbis(std::span<const std::uint8_t> bytes, std::string& problem);
    // Either of them from a file, by its first bytes; one larger than kMaxFileBytes is refused
    // unread.
    static std::optional<WavFormat> ReadFile(const std::filesystem::path& file, std::string& problem);

    // Far above any sound the game plays (a minute of CD-quality stereo is 10 MB).
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
};

}  // namespace engine
