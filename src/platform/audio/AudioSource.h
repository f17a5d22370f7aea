#pragma once
#include <optional>

#include "platform/resources/ComponentProps.h"
#include "platform/resources/PropsReader.h"
#include "platform/scene/Component.h"

namespace engine {

class AudioClip;
class AudioSystem;

// Plays a clip on its object. Whether it is playing is worked out from the game clock (when
// it started, how long the clip is, how long it was paused), never from the mixer, so it is
// the same headless, with the dummy driver and with a real device. A looping source is the
// music: it plays on the mixer's reserved music channel with endless loops.
//
// Template properties: {"clip": "Sound/music", "volume": 1, "pitch": 1, "loop": false,
// "playOnAwake": false}.
class AudioSource : public Component {
public:
    AudioClip* clip() const { return m_clip; }
    // A different clip stops the source first (clearing the clip is how sounds are taken off).
    void SetClip(AudioClip* clip);
    float volume() const { return m_volume; }
    void SetVolume(float volume);  // clamped to 0..1
    // Kept for the game to read back; SDL_mixer cannot resample per channel, so the sound
    // itself always plays at its recorded pitch.
    float pitch() const { return m_pitch; }
    void SetPitch(float pitch) { m_pitch = pitch; }
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { m_playOnAwake = playOnAwake; }

    // From the start; a paused source resumes where it was instead. Needs a clip and an
    // active, enabled source.
    void Play();
    void Pause();
    void Stop();
    bool isPlaying() const;
    bool isPaused() const { return m_state == State::Paused; }
    // The mixer channel it holds, -1 when none (null mixer, stopped, or all channels busy).
    int channel() const { return m_channel; }

    struct Props : ComponentProps {
        AudioClip* clip = nullptr;  // none: keep the one set
        std::optional<float> volume;
        std::optional<float> pitch;
        std::optional<bool> loop;
        std::optional<bool> playOnAwake;
    };
    static Props Define(const PropsReader& reader);
    void Load(const ComponentProps& props, LoadContext& ctx) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float MasterVolume() const;  // the player's level for this kind of sound
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };

    double Elapsed() const;
    AudioSystem* audio() const;
    void StartOnMixer();
    void ReleaseMixerChannel();
    // Called by the AudioSystem when it gives this source's channel to another.
    void LoseChannel() { m_channel = -1; }

    AudioClip* m_clip = nullptr;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_playOnAwake = false;
    State m_state = State::Stopped;
    double m_startedAt = 0.0;      // game time the current play began (shifted by pauses)
    double m_pausedElapsed = 0.0;  // position frozen while paused
    int m_channel = -1;
};

}  // namespace engine
