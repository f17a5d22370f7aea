#include "feedback/ScreenShake.h"

#include <cmath>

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
// The field moves in steps of a swing, not every frame: each frame that moves it draws the
// field again under whatever lies over it (the end card's dim at a death), and a swing
// drawn halfway shows the field near rest, not its reach. A step runs the shake a frame
// ahead of the game's clock, so the first frame of a shake shows its first swing whole.
constexpr float kStep = 1.0f / kVibrato;
constexpr float kSlack = 1.0f / 1000.0f;  // frame times summed in floats fall a hair short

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
    m_lead = 0.0f;
}

void ScreenShake::Update() {
    if (!m_playing) return;
    m_lead -= clock().deltaTime();
    if (m_lead > -kSlack) return;
    // As many steps as bring the shake level with the game or just ahead (more than one
    // only after a long frame).
    const float steps = std::ceil(-m_lead / kStep - kSlack);
    m_playing = m_motion.Advance(steps * kStep);
    m_lead += steps * kStep;
}

void ScreenShake::OnDisable() {
    // A field hidden mid-shake shows still when it comes back.
    transform().SetDrawOffset({});
    m_playing = false;
}

}  // namespace blockshot
