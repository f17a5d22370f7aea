#include "feedback/ScreenShake.h"

#include "platform/anim/Shake.h"
#include "platform/scene/Scene.h"

namespace blockshot {

namespace {

// Pixels at a 1080-pixel-wide screen.
constexpr float kStarRowStrength = 14.0f;
constexpr float kStarRowDuration = 0.3f;
constexpr float kDeathStrength = 26.0f;
constexpr float kDeathDuration = 0.45f;
constexpr int kVibrato = 30;

}  // namespace

void ScreenShake::StarRowCleared() { Begin(kStarRowDuration, kStarRowStrength); }
void ScreenShake::ShipDied() { Begin(kDeathDuration, kDeathStrength); }

void ScreenShake::Begin(float duration, float strength) {
    strength *= scene().screenSize().x / 1080.0f;
    if (m_playing && strength < m_strength) return;
    engine::Shake shake = engine::ShakePosition(transform(), duration, strength, kVibrato, 60.0f, true, true);
    shake.drawOnly = true;
    transform().SetDrawOffset({});  // a new shake takes over from rest, not from mid-swing
    m_motion.Start(shake, &m_random);
    m_strength = strength;
    m_playing = true;
}

void ScreenShake::Update() {
    if (m_playing) m_playing = m_motion.Advance(clock().deltaTime());
}

void ScreenShake::OnDisable() {
    // A field hidden mid-shake shows still when it comes back.
    transform().SetDrawOffset({});
    m_playing = false;
}

}  // namespace blockshot
