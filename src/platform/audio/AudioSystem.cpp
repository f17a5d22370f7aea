#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

#include "platform/audio/AudioSource.h"

namespace engine {

namespace {
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSamples = 1024;

// Points stderr at /dev/null for its lifetime.
class SilencedStderr {
public:
    SilencedStderr() {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (m_saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    SilencedStderr(const SilencedStderr&) = delete;
    SilencedStderr& operator=(const SilencedStderr&) = delete;
    ~SilencedStderr() {
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
        }
    }

private:
    int m_saved = -1;
};
}  // namespace

AudioSystem::~AudioSystem() { Shutdown(); }

AudioSystem::Backend AudioSystem::Init() {
    if (m_backend != Backend::Closed) return m_backend;
    std::optional<SilencedStderr> quiet;
    if (!m_driverChatter) quiet.emplace();
    if (OpenMixer()) return m_backend;

    // No usable device (typical on a build machine: ALSA without a card). SDL's dummy driver
    // consumes samples at the real rate, so the mixer behaves exactly as with sound.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    m_forcedDummy = true;
    if (OpenMixer()) return m_backend;

    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    m_forcedDummy = false;
    m_backend = Backend::Null;
    return m_backend;
}

bool AudioSystem::OpenMixer() {
    const bool wasInit = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    if (!wasInit && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSamples) != 0) {
        if (!wasInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_sdlAudioInitedHere = !wasInit;
    Mix_AllocateChannels(kChannelCount);
    const char* driver = SDL_GetCurrentAudioDriver();
    m_driverName = driver ? driver : "";
    m_backend = m_driverName == "dummy" ? Backend::Dummy : Backend::Device;
    return true;
}

void AudioSystem::Shutdown() {
    for (AudioSource*& owner : m_owners) {
        if (owner) owner->LoseChannel();
        owner = nullptr;
    }
    if (mixerOpen()) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        if (m_sdlAudioInitedHere) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (m_forcedDummy) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    m_forcedDummy = false;
    m_sdlAudioInitedHere = false;
    m_driverName.clear();
    m_backend = Backend::Closed;
}

int AudioSystem::AcquireChannel(AudioSource& source, bool looping) {
    if (!mixerOpen()) return -1;
    if (looping) {
        // Keep it simple: one music at a time; a newer looping source takes the channel over.
        TakeChannel(kMusicChannel, source);
        return kMusicChannel;
    }
    for (int channel = kMusicChannel + 1; channel < kChannelCount; ++channel) {
        const AudioSource* owner = m_owners[channel];
        // A source whose clip has run out by the game clock no longer needs its channel,
        // whatever the mixer thinks; a paused one keeps it for when it resumes.
        if (!owner || (!owner->isPlaying() && !owner->isPaused())) {
            TakeChannel(channel, source);
            return channel;
        }
    }
    return -1;
}

void AudioSystem::TakeChannel(int channel, AudioSource& source) {
    AudioSource*& owner = m_owners[channel];
    if (owner && owner != &source) owner->LoseChannel();
    Mix_HaltChannel(channel);
    owner = &source;
}

void AudioSystem::ReleaseChannel(AudioSource& source, int channel) {
    if (channel < 0 || channel >= kChannelCount || m_owners[channel] != &source) return;
    m_owners[channel] = nullptr;
    if (mixerOpen()) Mix_HaltChannel(channel);
}

int AudioSystem::busyChannelCount() const {
    int busy = 0;
    for (const AudioSource* owner : m_owners) busy += owner ? 1 : 0;
    return busy;
}

}  // namespace engine

namespace engine {

void AudioSystem::SetMasterVolumes(float music, float effects) {
    m_musicVolume = std::clamp(music, 0.0f, 1.0f);
    m_effectsVolume = std::clamp(effects, 0.0f, 1.0f);
    for (AudioSource* owner : m_owners) {
        if (owner) owner->SetVolume(owner->volume());  // re-applies the level on its channel
    }
}

}  // namespace engine
