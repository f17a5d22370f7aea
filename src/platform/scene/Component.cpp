/*
 * Reaches a component's transform, scene and clock through its object, and decides whether a
 * change of the enabled flag runs OnEnable or OnDisable at once.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Scene.h"

namespace engine {

// These need the owning object, which AddComponentObject sets, so a component's constructor cannot
// call them.
RectTransform& Component::transform() const { return m_gameObject->transform(); }
Scene& Component::scene() const { return m_gameObject->scene(); }
const Clock& Component::clock() const { return m_gameObject->scene().clock(); }

bool Component::isActiveAndEnabled() const {
    return m_enabled && !m_destroyed && m_gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (!m_awoken) return;  // its wake-up delivers OnEnable by the flag
    if (!enabled) {
        m_gameObject->DeactivateComponent(*this);
    } else if (!m_gameObject->m_hooksPending) {  // else the object's wake-up will, in order
        m_gameObject->ActivateComponent(*this);
    }
}

void Component::Invoke(std::function<void()> fn, float seconds) {
    Scene& s = scene();
    // The deadline is absolute game time: 2.5 seconds asked for at 10.0 falls due at 12.5.
    s.timers().Add(this, s.clock().timeAsDouble() + seconds, std::move(fn));
}

}  // namespace engine
