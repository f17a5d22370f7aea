#include "feedback/PickupFrame.h"

#include <algorithm>

#include "platform/scene/Scene.h"

namespace blockshot {

namespace {

constexpr float kMargin = 1.35f;  // ring diameter over the pickup's longer side

}  // namespace

float PickupFrame::Diameter(engine::Vector2 pickup) { return std::max(pickup.x, pickup.y) * kMargin; }

void PickupFrame::Update() {
    const engine::GameObject* pickup = gameObject().parent();
    if (!pickup) return;
    const engine::Vector2 size = pickup->transform().size();
    if (size != m_fittedTo) {
        m_fittedTo = size;
        const float diameter = Diameter(size);
        transform().SetSize({diameter, diameter});
    }
}

}  // namespace blockshot
