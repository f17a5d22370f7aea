#pragma once
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Signal.h"

namespace engine {

class RectTransform;

// A value from 0 to 1 along a horizontal track, the slider's own rect. A press or a drag
// puts the value where the pointer is along the track; Step moves it by an amount (the keys
// and a pad's d-pad). The fill, when set, reaches from the track's left to the value (its
// right anchor is the value) and the handle sits at the value (both its anchors' x).
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    Event<float> onValueChanged;

    float value() const { return m_value; }
    // Clamped to 0..1; fires onValueChanged only when the value changes.
    void SetValue(float value);
    void Step(float delta) { SetValue(m_value + delta); }

    void SetFill(RectTransform* fill);
    void SetHandle(RectTransform* handle);

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

private:
    void SetFromPointer(Vector2 screen);
    void ShowValue();

    float m_value = 1.0f;
    RectTransform* m_fill = nullptr;
    RectTransform* m_handle = nullptr;
};

}  // namespace engine
