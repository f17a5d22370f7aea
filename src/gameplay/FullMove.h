#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/ui/PointerEvents.h"

namespace blockshot {

// The touch area over the field: the shooter's container follows the finger sideways, one to
// one, kept inside the screen and away from walls the shooter's probes found close.
class FullMove : public engine::Component, public engine::IPointerDownHandler, public engine::IDragHandler {
public:
    engine::RectTransform* curRecTran = nullptr;
    engine::RectTransform* m_rectPlayer = nullptr;
    engine::Vector3 m_vecCurPos;
    engine::Vector3 m_vecNextPos;
    engine::Vector3 m_vecDistance;

    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnDrag(const engine::PointerEventData& event) override;

protected:
    void Awake() override;

private:
    // Sets the container's world x to `edge` so that it reads back on the inner side of it
    // (`inwards` is +1 at the left edge, -1 at the right).
    void PinAtEdge(float edge, float inwards);
};

}  // namespace blockshot
