/*
 * Turns pointer positions into a value from 0 to 1 and shows it by moving anchors. Presses, drags
 * and steps all end in SetValue.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"

namespace engine {

void Slider::SetValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == m_value) return;
    m_value = value;
    // Shown before listeners run, so they find the fill and handle already moved.
    ShowValue();
    onValueChanged.Invoke(m_value);
}

void Slider::SetFill(RectTransform* fill) {
    m_fill = fill;
    ShowValue();
}

void Slider::SetHandle(RectTransform* handle) {
    m_handle = handle;
    ShowValue();
}

void Slider::ShowValue() {
    if (m_fill) m_fill->SetAnchors({0.0f, 0.0f}, {m_value, 1.0f});
    if (m_handle) {
        // Only x follows the value; the handle keeps its vertical anchors.
        m_handle->SetAnchors({m_value, m_handle->anchorMin().y}, {m_value, m_handle->anchorMax().y});
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    if (!IsInteractable()) return;
    Vector2 corners[4];
    transform().WorldCorners(corners);
    const float width = corners[2].x - corners[0].x;
    if (width <= 0.0f) return;
    // On a track from x 100 to 300, a pointer at 150 gives 0.25; one at 350 gives 1.25, which
    // SetValue clamps to 1.
    SetValue((screen.x - corners[0].x) / width);
}

void Slider::OnPointerDown(const PointerEventData& event) { SetFromPointer(event.position); }

void Slider::OnDrag(const PointerEventData& event) { SetFromPointer(event.position); }

}  // namespace engine
