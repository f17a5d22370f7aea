#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <string>

namespace engine {

std::unique_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file, std::string name,
                                                std::string* problem) {
    std::string why;
    const std::optional<WavFormat> format = WavFormat::ReadFile(file, why);
    if (!format) {
        if (problem) *problem = why;
        return nullptr;
    }
    Mix_Chunk* chunk = nullptr;
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
        chunk = Mix_LoadWAV(file.string().c_str());
        // Our reading of the header accepted it but SDL cannot decode it: treat it as broken
        // rather than keep a clip that is silent on one machine and not another.
        if (!chunk) {
            if (problem) *problem = std::string("the mixer cannot decode it: ") + Mix_GetError();
            return nullptr;
        }
    }
    return std::make_unique<AudioClip>(std::move(name), *format, chunk);
}

AudioClip::AudioClip(std::string name, WavFormat format, Mix_Chunk* chunk)
    : m_name(std::move(name)), m_format(format), m_length(format.LengthSeconds()), m_chunk(chunk) {}

AudioClip::~AudioClip() {
    // Mix_FreeChunk halts any channel still playing it, so a source never plays freed memory.
    if (m_chunk) Mix_FreeChunk(m_chunk);
}

}  // namespace engine
