#include "desktop/ShipDrag.h"

#include "gameplay/FullMove.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"

namespace blockshot {

FullMove* ShipDrag::Area(engine::Scene& scene) {
    if (!m_area) m_area = scene.FindObjectOfType<FullMove>();
    return m_area && m_area->m_rectPlayer ? m_area : nullptr;
}

bool ShipDrag::ShipX(engine::Scene& scene, float& x) {
    FullMove* area = Area(scene);
    if (!area) return false;
    x = area->m_rectPlayer->position().x;
    return true;
}

bool ShipDrag::By(engine::Scene& scene, float dx) {
    FullMove* area = Area(scene);
    if (!area) return false;
    // A press and a drag on the touch area, just as the event system would deliver them.
    const engine::Vector3 fingerAnchor = area->m_vecCurPos;
    engine::PointerEventData event;
    event.position = {area->m_rectPlayer->position().x, scene.screenSize().y * 0.25f};
    event.pressPosition = event.position;
    area->OnPointerDown(event);
    event.position.x += dx;
    event.delta = {dx, 0.0f};
    area->OnDrag(event);
    area->m_vecCurPos = fingerAnchor;
    return true;
}

}  // namespace blockshot
