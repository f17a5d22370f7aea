#pragma once
#include <array>
#include <cstddef>

#include "platform/anim/Shake.h"
#include "platform/anim/ShakeMotion.h"

namespace engine {

class AnimationSystem;

// Tweens that play one after another, owned by whoever shakes (a member of a component).
// Appending starts playing at the next animation step if nothing is playing; the sequence
// is driven by the AnimationSystem of the shaken rect's scene (none: nothing plays).
//
// The rect must outlive the sequence's playing shakes; normally both belong to one object.
// At most kMaxPending shakes wait behind the playing one; later appends are dropped, so a
// steady hail of hits keeps the object shaking without piling up shakes for seconds after.
class Sequence {
public:
    static constexpr std::size_t kMaxPending = 8;

    Sequence() = default;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    Sequence& Append(const Shake& shake);
    bool isPlaying() const { return m_playing || m_count > 0; }

    // One step of `dt` seconds; called by AnimationSystem.
    void Advance(float dt);

private:
    void StartNext();
    void Detach();

    std::array<Shake, kMaxPending> m_pending{};  // a ring: m_count waiting from m_head
    std::size_t m_head = 0;
    std::size_t m_count = 0;
    ShakeMotion m_motion;
    bool m_playing = false;
    AnimationSystem* m_system = nullptr;
};

}  // namespace engine
