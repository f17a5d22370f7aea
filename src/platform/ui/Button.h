#pragma once
#include <optional>

#include "platform/resources/ComponentProps.h"
#include "platform/resources/PropsReader.h"
#include "platform/ui/Cloneable.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Signal.h"

namespace engine {

// Fires onClick when clicked while interactable.
class Button : public Selectable, public Cloneable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& event) override;

    // Properties: "interactable".
    struct Props : ComponentProps {
        SelectableProps selectable;
    };
    static Props Define(const PropsReader& reader);
    void Load(const ComponentProps& props, LoadContext& ctx) override;

    // The copy has no listeners.
    Component& CloneOnto(GameObject& target) const override;
    void RemapReferences(const CloneMap& map) override { RemapImage(map); }
};

}  // namespace engine
