#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {

template <class T> T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }

template <class T> T SampleKeys(const std::vector<Keyframe<T>>& keys, float time) {
    if (keys.empty()) return T{};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key after `time`; tracks hold a handful of keys.
    std::size_t i = 1;
    while (keys[i].time <= time) ++i;
    const Keyframe<T>& a = keys[i - 1];
    const Keyframe<T>& b = keys[i];
    return Lerp(a.value, b.value, (time - a.time) / (b.time - a.time));
}

}  // namespace

const Sprite* AnimationClip::FrameAt(float time) const {
    if (frames.empty()) return nullptr;
    if (!(duration > 0.0f)) return frames.back();
    const float t = std::clamp(time, 0.0f, duration);
    const auto count = static_cast<std::ptrdiff_t>(frames.size());
    const auto index = static_cast<std::ptrdiff_t>(t / duration * static_cast<float>(count));
    return frames[static_cast<std::size_t>(std::min(index, count - 1))];
}

Vector2 AnimationClip::Sample(const std::vector<Keyframe<Vector2>>& keys, float time) { return SampleKeys(keys, time); }
float AnimationClip::Sample(const std::vector<Keyframe<float>>& keys, float time) { return SampleKeys(keys, time); }

}  // namespace engine
