#pragma once
#include <optional>

#include "platform/resources/ComponentProps.h"
#include "platform/resources/PropsReader.h"
#include "platform/ui/Cloneable.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Signal.h"

namespace engine {

class Graphic;

// An on/off switch. A click flips it; onValueChanged fires with the new state, and only when
// the state really changes. The optional graphic (a check mark) is shown exactly while on.
class Toggle : public Selectable, public Cloneable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    void SetIsOn(bool on);

    Graphic* graphic() const { return m_graphic; }
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(const PointerEventData& event) override;

    // Properties: "isOn", "interactable", "graphic" (node path from the template root; the
    // first Graphic on that node).
    struct Props : ComponentProps {
        SelectableProps selectable;
        std::optional<bool> isOn;
        std::optional<std::string> graphic;  // node path from the template root
    };
    static Props Define(const PropsReader& reader);
    void Load(const ComponentProps& props, LoadContext& ctx) override;

    // The copy has no listeners; a graphic inside the copied subtree becomes its copy.
    Component& CloneOnto(GameObject& target) const override;
    void RemapReferences(const CloneMap& map) override;

private:
    void ShowGraphic();

    bool m_isOn = true;
    Graphic* m_graphic = nullptr;
};

}  // namespace engine
