#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/anim/Sequence.h"

namespace engine {

namespace {

template <class T> void Append(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

// While advancing, a leaver's slot is emptied instead, so indices stay put.
template <class T> void Take(std::vector<T*>& list, T& item, bool advancing) {
    const auto it = std::find(list.begin(), list.end(), &item);
    if (it == list.end()) return;
    if (advancing) {
        *it = nullptr;
    } else {
        list.erase(it);
    }
}

template <class T> std::size_t Live(const std::vector<T*>& list) {
    return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [](const T* p) { return p != nullptr; }));
}

}  // namespace

template <class T> void AnimationSystem::Compact(std::vector<T*>& list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

void AnimationSystem::Advance(float dt) {
    m_advancing = true;
    // Joiners land beyond the counts taken here and wait for the next frame.
    const std::size_t animators = m_animators.size();
    for (std::size_t i = 0; i < animators; ++i) {
        if (Animator* a = m_animators[i]) a->Advance(dt);
    }
    const std::size_t sequences = m_sequences.size();
    for (std::size_t i = 0; i < sequences; ++i) {
        if (Sequence* s = m_sequences[i]) s->Advance(dt);
    }
    m_advancing = false;
    Compact(m_animators);
    Compact(m_sequences);
}

void AnimationSystem::Add(Animator& animator) { Append(m_animators, animator); }
void AnimationSystem::Remove(Animator& animator) { Take(m_animators, animator, m_advancing); }
void AnimationSystem::Add(Sequence& sequence) { Append(m_sequences, sequence); }
void AnimationSystem::Remove(Sequence& sequence) { Take(m_sequences, sequence, m_advancing); }

std::size_t AnimationSystem::animatorCount() const { return Live(m_animators); }
std::size_t AnimationSystem::sequenceCount() const { return Live(m_sequences); }

}  // namespace engine
