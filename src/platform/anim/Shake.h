#pragma once

namespace engine {

class RectTransform;

// A position shake of a rect's local position, to be appended to a Sequence. The rect moves
// `vibrato` times per second (at least twice in all) to points `strength` pixels from where it
// rested, each direction turned from the previous by 180° ± up to `randomness` degrees; with
// `fadeOut` the reach shrinks to nothing over the duration; `snapping` rounds to whole pixels.
// It always ends exactly where it started. With `drawOnly` it moves the rect's draw offset
// instead, so only the picture shakes and nothing that plays sees it.
struct Shake {
    RectTransform* rect = nullptr;
    float duration = 0.0f;
    float strength = 1.0f;
    int vibrato = 10;
    float randomness = 90.0f;
    bool snapping = false;
    bool fadeOut = true;
    bool drawOnly = false;
};

inline Shake ShakePosition(RectTransform& rect, float duration, float strength = 1.0f, int vibrato = 10,
                           float randomness = 90.0f, bool snapping = false, bool fadeOut = true) {
    return Shake{&rect, duration, strength, vibrato, randomness, snapping, fadeOut};
}

}  // namespace engine
