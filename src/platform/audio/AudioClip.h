#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/WavFormat.h"

struct Mix_Chunk;

namespace engine {

// A sound loaded from a WAV or an Ogg Vorbis file. Its length comes from the file's own headers, so timing is
// the same with a real device, SDL's dummy driver or no mixer at all. The mixer chunk exists
// only when the mixer was open at load time: open the AudioSystem before loading clips.
class AudioClip {
public:
    // nullptr when the file is missing or is not a sound we can play; why goes to `problem`.
    static std::unique_ptr<AudioClip> FromFile(const std::filesystem::path& file, std::string name,
                                               std::string* problem = nullptr);

    AudioClip(std::string name, WavFormat format, Mix_Chunk* chunk);  // takes the chunk
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    const std::string& name() const { return m_name; }
    float length() const { return m_length; }  // seconds
    const WavFormat& format() const { return m_format; }
    // The samples in the mixer's format; nullptr when no mixer was open at load time.
    Mix_Chunk* chunk() const { return m_chunk; }

private:
    std::string m_name;
    WavFormat m_format;
    float m_length;
    Mix_Chunk* m_chunk;
};

}  // namespace engine
