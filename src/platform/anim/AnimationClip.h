#pragma once
#include <string>
#include <vector>

#include "platform/scene/Math.h"

namespace engine {

class Sprite;

template <class T> struct Keyframe {
    float time = 0.0f;
    T value{};
};

// What one animator state plays: sprite frames spread evenly over the duration, and keyframed
// scale, alpha and offset interpolated linearly between keys (held before the first key and
// after the last). A track without keys leaves its property alone. Times are seconds from the
// start of the clip; keys are in ascending time order.
struct AnimationClip {
    float duration = 0.0f;
    bool loop = false;
    std::vector<const Sprite*> frames;        // shown on the object's Image
    std::vector<Keyframe<Vector2>> scale;     // local scale (x, y)
    std::vector<Keyframe<float>> alpha;       // the object's CanvasGroup, else its Image's alpha
    std::vector<Keyframe<Vector2>> offset;    // pixels added to the local position
    std::string endEvent;                     // sent once when a non-looping clip has played

    // The frame shown at `time` (clamped to the clip); nullptr if the clip has no frames.
    const Sprite* FrameAt(float time) const;

    static Vector2 Sample(const std::vector<Keyframe<Vector2>>& keys, float time);
    static float Sample(const std::vector<Keyframe<float>>& keys, float time);
};

}  // namespace engine
