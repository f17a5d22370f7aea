#pragma once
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
    void Load(const nlohmann::json& props, LoadContext& ctx) override;

    // The copy has no listeners.
    Component& CloneOnto(GameObject& target) const override;
    void RemapReferences(const CloneMap& map) override { RemapImage(map); }
};

}  // namespace engine
