/*
 * Runs each sound as a stopped, playing or paused state on the game clock, and mirrors that state
 * onto a mixer channel when one is available. Play stamps the start time and then asks the
 * AudioSystem for a channel; Pause freezes the position; Stop, a clip change and disabling give
 * the channel back. The AudioSystem can also take the channel away through LoseChannel, so
 * m_channel may become -1 while the state stays the same.
 */
#include "platform/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/resources/LoadContext.h"
#include "platform/resources/PropsReader.h"
#include "platform/scene/Scene.h"

namespace engine {

namespace {
// Adding 0.5 rounds to the nearest step instead of down: with a maximum of 128, 0.7 gives 89.6 and
// becomes 90, not 89.
int MixerVolume(float volume) { return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

AudioSystem* AudioSource::audio() const { return scene().services().audio; }

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == m_clip) return;
    // Stopping comes before the swap because isPlaying reads m_clip->length() in the Playing
    // state, which would crash once the clip is null.
    Stop();
    m_clip = clip;
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_channel >= 0) Mix_Volume(m_channel, MixerVolume(m_volume * MasterVolume()));
}

float AudioSource::MasterVolume() const {
    const AudioSystem* system = audio();
    return system ? system->masterVolume(m_loop) : 1.0f;
}

double AudioSource::Elapsed() const {
    switch (m_state) {
        case State::Playing: return clock().timeAsDouble() - m_startedAt;
        case State::Paused: return m_pausedElapsed;
        case State::Stopped: break;
    }
    return 0.0;
}

bool AudioSource::isPlaying() const {
    if (m_state != State::Playing) return false;
    // A one-shot's state stays Playing after its clip runs out; this comparison is what ends it. A
    // 2 s clip started at 10.0 is playing at 11.9 but not at 12.0.
    return m_loop || Elapsed() < static_cast<double>(m_clip->length());
}

void AudioSource::Play() {
    if (!m_clip || !isActiveAndEnabled()) return;
    const double now = clock().timeAsDouble();
    if (m_state == State::Paused) {
        // Moves the start forward past the pause: paused 3 s in and resumed at clock 50, the start
        // becomes 47 and Elapsed continues from 3.
        m_startedAt = now - m_pausedElapsed;
        m_state = State::Playing;
        if (m_channel >= 0) Mix_Resume(m_channel);
        return;
    }
    // Restarting while a channel is held must give it up first, or m_channel would be overwritten
    // with the old one still marked as owned.
    ReleaseMixerChannel();
    m_state = State::Playing;
    m_startedAt = now;
    StartOnMixer();
}

void AudioSource::StartOnMixer() {
    AudioSystem* system = audio();
    if (!system || !m_clip->chunk()) return;
    const int channel = system->AcquireChannel(*this, m_loop);
    // With every channel taken the sound is skipped, but the source still "plays" for its
    // length: the game's timing must not depend on how busy the mixer is.
    if (channel < 0) return;
    m_channel = channel;
    // Set before playback starts, since a mixer channel keeps the volume its previous sound left
    // on it.
    Mix_Volume(channel, MixerVolume(m_volume * MasterVolume()));
    Mix_PlayChannel(channel, m_clip->chunk(), m_loop ? -1 : 0);
}

void AudioSource::Pause() {
    // Tests isPlaying rather than the state, so a one-shot that has run out cannot be paused and
    // the next Play starts it from the beginning.
    if (!isPlaying()) return;
    m_pausedElapsed = Elapsed();
    m_state = State::Paused;
    if (m_channel >= 0) Mix_Pause(m_channel);
}

void AudioSource::Stop() {
    m_state = State::Stopped;
    m_pausedElapsed = 0.0;
    ReleaseMixerChannel();
}

void AudioSource::ReleaseMixerChannel() {
    if (m_channel < 0) return;
    if (AudioSystem* system = audio()) system->ReleaseChannel(*this, m_channel);
    m_channel = -1;
}

void AudioSource::OnEnable() {
    if (m_playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

AudioSource::Props AudioSource::Define(const PropsReader& reader) {
    reader.OnlyKeys("AudioSource", {"clip", "volume", "pitch", "loop", "playOnAwake"});
    Props props;
    if (const auto path = reader.String("clip")) props.clip = &reader.Clip(*path);
    props.volume = reader.Float("volume");
    props.pitch = reader.Float("pitch");
    props.loop = reader.Bool("loop");
    props.playOnAwake = reader.Bool("playOnAwake");
    return props;
}

void AudioSource::Load(const ComponentProps& authored, LoadContext&) {
    const auto& props = static_cast<const Props&>(authored);
    if (props.clip) m_clip = props.clip;
    m_volume = std::clamp(props.volume.value_or(m_volume), 0.0f, 1.0f);
    m_pitch = props.pitch.value_or(m_pitch);
    m_loop = props.loop.value_or(m_loop);
    m_playOnAwake = props.playOnAwake.value_or(m_playOnAwake);
}

}  // namespace engine
