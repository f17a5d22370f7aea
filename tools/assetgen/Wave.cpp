#include "Wave.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace blockshot::assetgen {

namespace {

constexpr float Tau = 6.28318531f;

float Shape(Waveform waveform, float phase, unsigned& noise) {
    switch (waveform) {
    case Waveform::Sine:
        return std::sin(Tau * phase);
    case Waveform::Triangle:
        return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    case Waveform::Saw:
        return 2.0f * phase - 1.0f;
    case Waveform::Square:
        return phase < 0.5f ? 0.7f : -0.7f;
    case Waveform::Noise:
        noise = noise * 1664525u + 1013904223u;
        return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return 0.0f;
}

void PutLe(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

} // namespace

Wave::Wave(float seconds, bool loops)
    : m_samples(static_cast<std::size_t>(std::lround(seconds * static_cast<float>(SampleRate)))), m_loops(loops) {}

void Wave::Add(const Note& note) {
    const auto first = static_cast<long>(std::lround(note.start * SampleRate));
    const auto count = static_cast<long>(std::lround(note.duration * SampleRate));
    const auto size = static_cast<long>(m_samples.size());
    const float endFrequency = note.endFrequency > 0.0f ? note.endFrequency : note.frequency;
    float phase = 0.0f;
    for (long i = 0; i < count; ++i) {
        long index = first + i;
        if (m_loops) {
            index %= size;
        } else if (index >= size) {
            break;
        }
        const float t = static_cast<float>(i) / SampleRate;
        const float progress = static_cast<float>(i) / static_cast<float>(count);
        // Exponential glide sounds even to the ear.
        float frequency = note.frequency * std::pow(endFrequency / note.frequency, progress);
        if (note.vibrato > 0.0f) {
            frequency *= 1.0f + note.vibrato * std::sin(Tau * 5.0f * t);
        }
        float envelope = std::min(1.0f, t / note.attack);
        envelope *= note.decay > 0.0f ? std::exp(-note.decay * t) : 1.0f;
        const float untilEnd = note.duration - t;
        envelope *= std::min(1.0f, untilEnd / note.release);
        m_samples[static_cast<std::size_t>(index)] += note.amplitude * envelope * Shape(note.waveform, phase, m_noiseState);
        phase += frequency / SampleRate;
        phase -= std::floor(phase);
    }
}

void Wave::Normalise(float peak) {
    float loudest = 0.0f;
    for (float s : m_samples) {
        loudest = std::max(loudest, std::fabs(s));
    }
    if (loudest <= 0.0f) {
        return;
    }
    const float gain = peak / loudest;
    for (float& s : m_samples) {
        s *= gain;
    }
}

void Wave::Save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
    const auto dataBytes = static_cast<std::uint32_t>(m_samples.size() * 2);
    out.write("RIFF", 4);
    PutLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);             // fmt chunk size
    PutLe(out, 1, 2);              // PCM
    PutLe(out, 1, 2);              // mono
    PutLe(out, SampleRate, 4);
    PutLe(out, SampleRate * 2, 4); // byte rate
    PutLe(out, 2, 2);              // block align
    PutLe(out, 16, 2);             // bits per sample
    out.write("data", 4);
    PutLe(out, dataBytes, 4);
    for (float s : m_samples) {
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        PutLe(out, static_cast<std::uint16_t>(value), 2);
    }
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace blockshot::assetgen
