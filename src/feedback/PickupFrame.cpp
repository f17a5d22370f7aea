#include "feedback/PickupFrame.h"

#include <algorithm>

#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

namespace blockshot {

namespace {

constexpr float kMargin = 1.35f;  // ring diameter over the pickup's longer side

}  // namespace

float PickupFrame::Diameter(engine::Vector2 pickup) { return std::max(pickup.x, pickup.y) * kMargin; }

const engine::Sprite* PickupFrame::LoadRing(engine::ResourceStore& store) { return store.LoadSprite("pickup_ring"); }

void PickupFrame::Awake() {
    m_image = GetComponent<engine::Image>();
    if (engine::ResourceStore* store = scene().services().resources) m_ring = LoadRing(*store);
    Fit();
}

void PickupFrame::Update() { Fit(); }

void PickupFrame::Fit() {
    const engine::Vector2 size = transform().size();
    if (!m_image || size == m_fittedTo) return;
    m_fittedTo = size;
    const float diameter = Diameter(size);
    m_image->SetOverlay(m_ring, {diameter, diameter});
}

}  // namespace blockshot
