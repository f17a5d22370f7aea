#pragma once
#include "platform/anim/ShakeMotion.h"
#include "platform/device/Random.h"
#include "platform/scene/Component.h"

namespace blockshot {

// Shakes the picture of the play field (its draw offset: no contact, drag or position sees
// it) when a star takes its row and harder when the ship dies. A shake never draws on the
// game's own chance, so a run plays the same with or without it; the background and the HUD
// stay still.
class ScreenShake : public engine::Component {
public:
    void StarRowCleared();
    void ShipDied();
    bool shaking() const { return m_playing; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Begin(float duration, float strength);

    engine::ShakeMotion m_motion;
    engine::Random m_random{0x5eedu};
    bool m_playing = false;
    float m_lead = 0.0f;  // seconds the shake's own clock runs ahead of the game's
    float m_strength = 0.0f;  // of the shake playing, so a small one never cuts a big one short
};

}  // namespace blockshot
