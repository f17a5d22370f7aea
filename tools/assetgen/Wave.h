#pragma once

#include <string>
#include <vector>

namespace blockshot::assetgen {

enum class Waveform { Sine, Triangle, Saw, Square, Noise };

// One synthesized note: a waveform gliding from one pitch to another under an
// attack / exponential-decay / release envelope. The short attack and release keep clips
// free of clicks.
struct Note {
    float start = 0.0f;      // seconds
    float duration = 0.1f;   // seconds, release included
    float frequency = 440.0f;
    float endFrequency = 0.0f; // 0 keeps the pitch
    float amplitude = 0.3f;
    Waveform waveform = Waveform::Sine;
    float attack = 0.005f;
    float release = 0.02f;
    float decay = 0.0f;      // per second; 0 holds the level
    float vibrato = 0.0f;    // depth as a fraction of the pitch, at 5 Hz
};

// A mono clip at 44100 Hz. A looping clip wraps every note that runs past its end back to
// its start, so the loop point is seamless by construction.
class Wave {
public:
    static constexpr int SampleRate = 44100;

    Wave(float seconds, bool loops);

    void Add(const Note& note);

    // Scales the clip so its loudest sample reaches `peak` (of full scale).
    void Normalise(float peak);

    // 16-bit PCM mono RIFF/WAVE. Throws std::runtime_error naming the file on failure.
    void Save(const std::string& path) const;

    std::size_t Length() const { return m_samples.size(); }

private:
    std::vector<float> m_samples;
    bool m_loops;
    unsigned m_noiseState = 0x12345u;
};

} // namespace blockshot::assetgen
