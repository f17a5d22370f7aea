#pragma once
#include "platform/scene/Component.h"

namespace engine {
class Image;
}

namespace blockshot {

// The ring every pickup falls in, power-up or suit alike, so it reads as something to catch
// among the blocks. It keeps round around whatever size the pickup takes and breathes.
class PickupFrame : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Image* m_image = nullptr;
    engine::Vector2 m_fittedTo{-1.0f, -1.0f};  // the pickup's size the ring was last fitted to
    float m_age = 0.0f;
};

}  // namespace blockshot
