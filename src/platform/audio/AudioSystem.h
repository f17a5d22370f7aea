#pragma once
#include <array>
#include <string>

namespace engine {

class AudioSource;

// Owns SDL_mixer for the app: opens it (the default driver first, SDL's dummy driver when
// there is no sound device) and hands mixer channels to playing sources. When neither driver
// opens, the game still runs on a "null mixer": sources keep their timing, nothing sounds.
//
// Game timing never depends on the mixer. Sources decide whether they play from the game
// clock; a channel only carries the sound. SDL_mixer's channel-finished callback runs on the
// audio thread and is never used.
class AudioSystem {
public:
    // The game's cap is 10 copies of each of its 7 sounds, plus the music.
    static constexpr int kChannelCount = 80;
    // Looping sources (the music) play here; one-shots never take it.
    static constexpr int kMusicChannel = 0;

    enum class Backend { Closed, Device, Dummy, Null };

    AudioSystem() = default;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem();

    // Opens the mixer; returns the backend it ended up with (never Closed). Calling it again
    // while open does nothing.
    Backend Init();
    // Sound drivers print their probing failures (no card, no server) straight to stderr;
    // a player's terminal should stay clean, so they are silenced unless asked for.
    void SetDriverChatter(bool allowed) { m_driverChatter = allowed; }
    // Stops every channel and closes what Init opened, restoring SDL's audio state.
    void Shutdown();

    Backend backend() const { return m_backend; }
    bool mixerOpen() const { return m_backend == Backend::Device || m_backend == Backend::Dummy; }
    // The SDL audio driver in use ("" on the null mixer).
    const std::string& driverName() const { return m_driverName; }

    // The player's overall levels (0..1), multiplied into every source's own volume: looping
    // sources (the music) take the first, one-shots (the effects) the second. Sources already
    // playing change at once.
    void SetMasterVolumes(float music, float effects);
    float masterVolume(bool looping) const { return looping ? m_musicVolume : m_effectsVolume; }

    // --- used by AudioSource ---------------------------------------------------------------
    // A channel for `source`, or -1 (null mixer, or every channel busy). A channel whose
    // source has finished by the game clock counts as free; its old source is told it lost it.
    int AcquireChannel(AudioSource& source, bool looping);
    // The source stopped, was disabled or is going away.
    void ReleaseChannel(AudioSource& source, int channel);
    // Sources currently holding a mixer channel (for tests and diagnostics).
    int busyChannelCount() const;

private:
    bool OpenMixer();
    void TakeChannel(int channel, AudioSource& source);

    Backend m_backend = Backend::Closed;
    bool m_sdlAudioInitedHere = false;
    bool m_driverChatter = false;
    bool m_forcedDummy = false;  // we set the driver hint and must clear it again
    std::string m_driverName;
    std::array<AudioSource*, kChannelCount> m_owners{};
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
};

}  // namespace engine
