#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Animator;
class Sequence;

// Drives the enabled animators and the playing tween sequences once per frame, after the
// timers. Animators register themselves while enabled, sequences while they play. Either may
// leave or join during Advance (an end event recycling its effect): leavers are skipped at
// once, joiners wait for the next Advance.
class AnimationSystem {
public:
    AnimationSystem() {
        m_animators.reserve(128);
        m_sequences.reserve(64);
    }
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    void Advance(float dt);

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(Sequence& sequence);
    void Remove(Sequence& sequence);

    std::size_t animatorCount() const;
    std::size_t sequenceCount() const;

private:
    template <class T> static void Compact(std::vector<T*>& list);

    std::vector<Animator*> m_animators;
    std::vector<Sequence*> m_sequences;
    bool m_advancing = false;
};

}  // namespace engine
