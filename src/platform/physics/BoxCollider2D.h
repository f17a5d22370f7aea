#pragma once
#include <optional>

#include "platform/resources/ComponentProps.h"
#include "platform/resources/PropsReader.h"
#include "platform/physics/Collider2D.h"

class b2PolygonShape;

namespace engine {

// An axis-aligned box in the object's own space: it turns with the object's world rotation and
// scales with its lossy scale. Template properties (design units, multiplied by the canvas
// scale): {"type": "BoxCollider2D", "size": [w, h], "offset": [x, y], "isTrigger": false}.
// A box with no area takes no part in contacts or rays.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return m_size; }
    // Takes effect at once: the fixture is reshaped in place.
    void SetSize(Vector2 size);

    // Design units, scaled when applied.
    struct Props : ComponentProps {
        Vector2 size{};
        Vector2 offset{};
        bool isTrigger = false;
    };
    static Props Define(const PropsReader& reader);
    void Load(const ComponentProps& props, LoadContext& ctx) override;

private:
    void CreateFixture(b2Body& body, Vector2 lossyScale) override;
    bool ReshapeFixture(b2Body& body, Vector2 lossyScale) override;
    // The box in body space; false when it has no area.
    bool MakeShape(Vector2 lossyScale, b2PolygonShape& box) const;

    Vector2 m_size{};
};

}  // namespace engine
