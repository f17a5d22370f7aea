#include "feedback/PickupFrame.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

namespace blockshot {

namespace {

constexpr float kMargin = 1.35f;      // ring diameter over the pickup's longer side
constexpr float kBreathPeriod = 0.9f;  // seconds

}  // namespace

void PickupFrame::Awake() { m_image = GetComponent<engine::Image>(); }

void PickupFrame::OnEnable() { m_age = 0.0f; }

void PickupFrame::Update() {
    const engine::GameObject* pickup = gameObject().parent();
    if (!pickup) return;
    const engine::Vector2 size = pickup->transform().size();
    if (size != m_fittedTo) {
        m_fittedTo = size;
        const float diameter = std::max(size.x, size.y) * kMargin;
        transform().SetSize({diameter, diameter});
    }
    if (!m_image) return;
    m_age += clock().deltaTime();
    engine::Color color = m_image->color();
    color.a = 0.75f + 0.25f * std::sin(m_age * 6.2831853f / kBreathPeriod);
    m_image->SetColor(color);
}

}  // namespace blockshot
