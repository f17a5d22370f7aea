#include "platform/ui/Button.h"

#include "platform/resources/LoadContext.h"
#include "platform/resources/PropsReader.h"
#include "platform/scene/GameObject.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& /*event*/) {
    if (IsInteractable()) onClick.Invoke();
}

Button::Props Button::Define(const PropsReader& reader) {
    Props props;
    props.selectable = DefineSelectable(reader);
    return props;
}

void Button::Load(const ComponentProps& authored, LoadContext&) { LoadSelectable(static_cast<const Props&>(authored).selectable); }

Component& Button::CloneOnto(GameObject& target) const {
    Button& copy = target.AddComponent<Button>();
    CopySelectableTo(copy);
    return copy;
}

}  // namespace engine
