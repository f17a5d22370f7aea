/*
 * Switches a boolean state and keeps an optional graphic's enabled flag equal to it. Clicks and
 * code both change the state through SetIsOn, which alone invokes the event; Load and CloneOnto
 * write the field directly, so neither notifies listeners.
 */
#include "platform/ui/Toggle.h"

#include <nlohmann/json.hpp>

#include "platform/resources/LoadContext.h"
#include "platform/resources/PropsReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CloneMap.h"
#include "platform/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    // Setting the present state stops here, so a listener that sets the same value again does not
    // recurse.
    if (on == m_isOn) return;
    m_isOn = on;
    // Before the event, so listeners find the graphic already matching.
    ShowGraphic();
    onValueChanged.Invoke(on);
}

void Toggle::SetGraphic(Graphic* graphic) {
    m_graphic = graphic;
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData& /*event*/) {
    if (IsInteractable()) SetIsOn(!m_isOn);
}

Toggle::Props Toggle::Define(const PropsReader& reader) {
    Props props;
    props.selectable = DefineSelectable(reader);
    props.isOn = reader.Bool("isOn");
    props.graphic = reader.String("graphic");
    return props;
}

void Toggle::Load(const ComponentProps& authored, LoadContext& ctx) {
    const auto& props = static_cast<const Props&>(authored);
    LoadSelectable(props.selectable);
    m_isOn = props.isOn.value_or(m_isOn);
    if (props.graphic) {
        Graphic* graphic = ctx.Node(*props.graphic).GetComponent<Graphic>();
        if (!graphic) ctx.Fail("Toggle: graphic node '" + *props.graphic + "' has no Image or Text");
        m_graphic = graphic;
    }
    ShowGraphic();
}

Component& Toggle::CloneOnto(GameObject& target) const {
    Toggle& copy = target.AddComponent<Toggle>();
    CopySelectableTo(copy);
    copy.m_isOn = m_isOn;
    // Still the source's graphic; RemapReferences must follow to swap it through the map.
    copy.m_graphic = m_graphic;
    return copy;
}

void Toggle::RemapReferences(const CloneMap& map) {
    RemapImage(map);
    SetGraphic(map.Remap(m_graphic));
}

void Toggle::ShowGraphic() {
    if (m_graphic) m_graphic->SetEnabled(m_isOn);
}

}  // namespace engine
