#include "platform/anim/ShakeMotion.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Random.h"
#include "platform/scene/RectTransform.h"

namespace engine {

void ShakeMotion::Start(const Shake& shake, Random* random) {
    m_shake = shake;
    m_random = random;
    m_rest = shake.drawOnly ? shake.rect->drawOffset() : shake.rect->anchoredPosition();
    m_applied = {};
    m_legCount = std::max(2, static_cast<int>(std::lround(static_cast<float>(shake.vibrato) * shake.duration)));
    m_legLength = shake.duration / static_cast<float>(m_legCount);
    m_legTime = 0.0f;
    m_leg = 0;
    m_from = {};
    m_angle = m_random ? m_random->Range(0.0f, 360.0f) : 0.0f;
    m_to = LegTarget(0);
}

Vector2 ShakeMotion::LegTarget(int leg) {
    if (leg == m_legCount - 1) return {};  // the last leg comes home
    if (leg > 0) {
        // Roughly back across the rest point, turned by up to `randomness` either way.
        const float turn = m_random ? m_random->Range(-m_shake.randomness, m_shake.randomness) : 0.0f;
        m_angle = std::fmod(m_angle + 180.0f + turn, 360.0f);
    }
    const float reach = m_shake.fadeOut
                            ? m_shake.strength * static_cast<float>(m_legCount - leg) / static_cast<float>(m_legCount)
                            : m_shake.strength;
    return Rotate({reach, 0.0f}, m_angle);
}

bool ShakeMotion::Advance(float dt) {
    if (!(m_legLength > 0.0f)) {
        Place({});
        return false;
    }
    m_legTime += dt;
    while (m_legTime >= m_legLength) {
        m_legTime -= m_legLength;
        if (++m_leg >= m_legCount) {
            Place({});
            return false;
        }
        m_from = m_to;
        m_to = LegTarget(m_leg);
    }
    Vector2 offset = m_from + (m_to - m_from) * (m_legTime / m_legLength);
    if (m_shake.snapping) offset = {std::round(offset.x), std::round(offset.y)};
    Place(offset);
    return true;
}

void ShakeMotion::Place(Vector2 offset) {
    RectTransform& rect = *m_shake.rect;
    const Vector2 now = m_shake.drawOnly ? rect.drawOffset() : rect.anchoredPosition();
    // Moved by someone else since our last step: follow it, keeping only our own offset.
    if (now != m_rest + m_applied) m_rest = now - m_applied;
    if (m_shake.drawOnly) {
        rect.SetDrawOffset(m_rest + offset);
    } else {
        rect.SetAnchoredPosition(m_rest + offset);
    }
    m_applied = offset;
}

}  // namespace engine
