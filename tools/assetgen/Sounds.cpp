/*
 * Builds seven short effects and one looping music track from synthesised notes and writes them as
 * WAV files. Each builder creates a wave of fixed length, adds its notes with their envelopes,
 * sets the level once everything is mixed, and returns the wave for saving. Pitches are given
 * either as MIDI note numbers or directly in hertz. The named note fields must stay in the order
 * in which the note type declares them, and those left out keep their defaults.
 */
#include "Families.h"
#include "Wave.h"

#include <array>
#include <cmath>

namespace blockshot::assetgen {

namespace {

// Equal temperament around note 69 at 440 Hz: twelve steps double the frequency, so 57 gives 220
// Hz and 81 gives 880 Hz.
float Midi(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

// The common reference level for effects. Builders pass it whole or scaled down, so changing it
// shifts them together, but not the music, which has its own figure.
constexpr float EffectPeak = 0.5f;

Wave MainChord() {
    Wave wave(1.0f, false);
    // All four notes start together; the slow attack and long release make this a soft swell
    // rather than a struck chord.
    for (int note : {57, 60, 64, 71}) {
        wave.Add({.start = 0.0f, .duration = 1.0f, .frequency = Midi(note), .amplitude = 0.2f,
                  .attack = 0.06f, .release = 0.5f, .decay = 1.2f, .vibrato = 0.002f});
    }
    wave.Normalise(EffectPeak * 0.8f);
    return wave;
}

Wave GameArpeggio() {
    Wave wave(1.0f, false);
    const std::array<int, 8> notes{60, 62, 64, 67, 69, 72, 74, 76};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const float start = static_cast<float>(i) * 0.1f;
        // Shortening each note by its own start makes them all end at exactly 1 second. The last
        // one starts at 0.7 and lasts 0.3, so nothing runs past the end of this wave, which does
        // not loop.
        wave.Add({.start = start, .duration = 1.0f - start, .frequency = Midi(notes[i]), .amplitude = 0.2f,
                  .waveform = Waveform::Triangle, .attack = 0.004f, .release = 0.15f, .decay = 5.0f});
    }
    wave.Normalise(EffectPeak * 0.8f);
    return wave;
}

Wave ButtonBlip() {
    Wave wave(0.08f, false);
    // The pitch slides down from 1250 to 900 Hz, and the strong decay keeps it a click rather than
    // a tone.
    wave.Add({.duration = 0.08f, .frequency = 1250.0f, .endFrequency = 900.0f, .amplitude = 0.5f,
              .attack = 0.002f, .release = 0.03f, .decay = 25.0f});
    wave.Normalise(EffectPeak * 0.8f);
    return wave;
}

Wave HitTick() {
    Wave wave(0.06f, false);
    wave.Add({.duration = 0.06f, .frequency = 1800.0f, .endFrequency = 1100.0f, .amplitude = 0.5f,
              .waveform = Waveform::Triangle, .attack = 0.001f, .release = 0.02f, .decay = 50.0f});
    // A burst of noise half as long as the tone sharpens the start of the tick. It needs no
    // frequency.
    wave.Add({.duration = 0.03f, .amplitude = 0.12f, .waveform = Waveform::Noise, .attack = 0.001f, .release = 0.015f,
              .decay = 80.0f});
    wave.Normalise(EffectPeak * 0.7f);
    return wave;
}

Wave ItemChime() {
    Wave wave(0.3f, false);
    // A rising A major triad, with starts 0.06 seconds apart so that the notes ring over one
    // another.
    const std::array<int, 3> notes{81, 85, 88};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const float start = static_cast<float>(i) * 0.06f;
        wave.Add({.start = start, .duration = 0.3f - start, .frequency = Midi(notes[i]), .amplitude = 0.3f,
                  .attack = 0.003f, .release = 0.08f, .decay = 9.0f});
    }
    wave.Normalise(EffectPeak);
    return wave;
}

Wave DeathBurst() {
    Wave wave(0.35f, false);
    wave.Add({.duration = 0.35f, .amplitude = 0.5f, .waveform = Waveform::Noise, .attack = 0.003f, .release = 0.12f,
              .decay = 9.0f});
    // Under the noise, a saw wave drops from 420 to 55 Hz, almost three octaves, which gives the
    // burst its falling weight.
    wave.Add({.duration = 0.35f, .frequency = 420.0f, .endFrequency = 55.0f, .amplitude = 0.35f,
              .waveform = Waveform::Saw, .attack = 0.003f, .release = 0.1f, .decay = 6.0f});
    wave.Normalise(EffectPeak);
    return wave;
}

Wave ExcellentFanfare() {
    Wave wave(0.8f, false);
    const std::array<int, 4> notes{72, 76, 79, 84};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const float start = static_cast<float>(i) * 0.09f;
        wave.Add({.start = start, .duration = 0.8f - start, .frequency = Midi(notes[i]), .amplitude = 0.18f,
                  .waveform = Waveform::Square, .attack = 0.004f, .release = 0.25f, .decay = 3.5f, .vibrato = 0.004f});
        // Doubles each note an octave higher at less than half the amplitude, adding brightness.
        // Twelve semitones up takes note 72 from about 523 to 1047 Hz.
        wave.Add({.start = start, .duration = 0.8f - start, .frequency = Midi(notes[i] + 12), .amplitude = 0.08f,
                  .attack = 0.004f, .release = 0.25f, .decay = 4.0f});
    }
    wave.Normalise(EffectPeak);
    return wave;
}

// Six bars at 90 bpm in A minor make exactly 16 s; every note is laid on the loop's own
// clock, so tails that run past the end sound again at the start.
Wave MusicLoop() {
    constexpr float Beat = 60.0f / 90.0f;
    constexpr float Bar = Beat * 4.0f;
    struct Chord {
        int bass;
        std::array<int, 3> pad;
    };
    // The pads are voiced so that no part moves more than three semitones from one chord to the
    // next, including the return from the last bar to the first. The final E major chord leads
    // back to A minor.
    const std::array<Chord, 6> chords{{{45, {57, 60, 64}},
                                       {41, {57, 60, 65}},
                                       {48, {55, 60, 64}},
                                       {43, {55, 59, 62}},
                                       {50, {57, 62, 65}},
                                       {40, {56, 59, 64}}}};
    // The length comes from the chord count, so adding a chord lengthens the loop by one bar of
    // about 2.67 seconds.
    Wave wave(Bar * static_cast<float>(chords.size()), true);
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const float barStart = static_cast<float>(c) * Bar;
        for (int note : chords[c].pad) {
            // Each pad lasts 0.8 seconds beyond its bar to blend into the next chord. The last one
            // starts at 13.33 and ends at 16.8, so its final 0.8 seconds wrap round to the
            // opening.
            wave.Add({.start = barStart, .duration = Bar + 0.8f, .frequency = Midi(note), .amplitude = 0.07f,
                      .waveform = Waveform::Triangle, .attack = 0.5f, .release = 1.0f, .vibrato = 0.003f});
        }
        // Bass notes fall on the first and third beats and last 1.8 beats, leaving a small gap
        // before the next one.
        for (int beat = 0; beat < 4; beat += 2) {
            wave.Add({.start = barStart + static_cast<float>(beat) * Beat, .duration = Beat * 1.8f,
                      .frequency = Midi(chords[c].bass), .amplitude = 0.22f, .attack = 0.01f, .release = 0.3f,
                      .decay = 1.5f});
        }
        // Eighth-note arpeggio up and down the chord, an octave above the pad.
        const std::array<int, 8> pattern{0, 1, 2, 1, 0, 1, 2, 1};
        for (std::size_t step = 0; step < pattern.size(); ++step) {
            const int note = chords[c].pad[static_cast<std::size_t>(pattern[step])] + 12;
            // Eight half-beat steps fill the bar exactly. Each note lasts 0.9 beats and so
            // overlaps the next; the first note of the first bar is 57 + 12 = 69, or 440 Hz.
            wave.Add({.start = barStart + static_cast<float>(step) * Beat * 0.5f, .duration = Beat * 0.9f,
                      .frequency = Midi(note), .amplitude = 0.06f, .attack = 0.005f, .release = 0.2f, .decay = 4.0f});
        }
    }
    wave.Normalise(0.3f);
    return wave;
}

} // namespace

// The folder is joined with a slash, so it should be passed without one at the end.
void WriteSounds(const std::string& soundFolder) {
    MainChord().Save(soundFolder + "/main.wav");
    GameArpeggio().Save(soundFolder + "/game.wav");
    ButtonBlip().Save(soundFolder + "/button.wav");
    HitTick().Save(soundFolder + "/hit.wav");
    ItemChime().Save(soundFolder + "/item.wav");
    DeathBurst().Save(soundFolder + "/death.wav");
    ExcellentFanfare().Save(soundFolder + "/excellent.wav");
    MusicLoop().Save(soundFolder + "/music.wav");
}

} // namespace blockshot::assetgen
