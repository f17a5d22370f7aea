#include "platform/ui/Toggle.h"

#include <nlohmann/json.hpp>

#include "platform/resources/LoadContext.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CloneMap.h"
#include "platform/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == m_isOn) return;
    m_isOn = on;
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

void Toggle::Load(const nlohmann::json& props, LoadContext& ctx) {
    LoadSelectable(props, ctx);
    m_isOn = ctx.Bool(props, "isOn", m_isOn);
    if (props.contains("graphic")) {
        const std::string path = ctx.String(props, "graphic", "");
        Graphic* graphic = ctx.Node(path).GetComponent<Graphic>();
        if (!graphic) ctx.Fail("Toggle: graphic node '" + path + "' has no Image or Text");
        m_graphic = graphic;
    }
    ShowGraphic();
}

Component& Toggle::CloneOnto(GameObject& target) const {
    Toggle& copy = target.AddComponent<Toggle>();
    CopySelectableTo(copy);
    copy.m_isOn = m_isOn;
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
