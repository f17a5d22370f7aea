#pragma once
#include <optional>

#include "platform/resources/ComponentProps.h"
#include "platform/resources/PropsReader.h"
#include "platform/scene/Component.h"

namespace engine {

// Marks an object as a moving body, as templates author it ({"type": "Rigidbody2D"}). The
// engine gives every collider a body anyway (dynamic, no gravity, fixed rotation) because
// Box2D only reports contacts that involve a dynamic body; so this component carries no
// behaviour of its own and takes no properties.
class Rigidbody2D : public Component {
public:
    struct Props : ComponentProps {};
    static Props Define(const PropsReader& reader);
    void Load(const ComponentProps& props, LoadContext& ctx) override;
};

}  // namespace engine
