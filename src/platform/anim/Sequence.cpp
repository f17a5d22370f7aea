#include "platform/anim/Sequence.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"

namespace engine {

Sequence::~Sequence() { Detach(); }

Sequence& Sequence::Append(const Shake& shake) {
    if (!shake.rect || m_count == kMaxPending) return *this;
    if (!m_system) {
        m_system = shake.rect->gameObject().scene().services().animation;
        if (!m_system) return *this;  // nothing would ever play it
        m_system->Add(*this);
    }
    m_pending[(m_head + m_count) % kMaxPending] = shake;
    ++m_count;
    return *this;
}

void Sequence::StartNext() {
    const Shake& next = m_pending[m_head];
    m_head = (m_head + 1) % kMaxPending;
    --m_count;
    m_motion.Start(next, next.rect->gameObject().scene().services().random);
    m_playing = true;
}

void Sequence::Advance(float dt) {
    if (!m_playing) {
        if (m_count == 0) {
            Detach();
            return;
        }
        StartNext();
    }
    if (m_motion.Advance(dt)) return;
    m_playing = false;
    if (m_count == 0) Detach();
}

void Sequence::Detach() {
    if (m_system) m_system->Remove(*this);
    m_system = nullptr;
}

}  // namespace engine
