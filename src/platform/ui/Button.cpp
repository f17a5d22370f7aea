#include "platform/ui/Button.h"

#include "platform/scene/GameObject.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& /*event*/) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::Load(const nlohmann::json& props, LoadContext& ctx) { LoadSelectable(props, ctx); }

Component& Button::CloneOnto(GameObject& target) const {
    Button& copy = target.AddComponent<Button>();
    CopySelectableTo(copy);
    return copy;
}

}  // namespace engine
