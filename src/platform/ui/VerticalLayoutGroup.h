#pragma once
#include <optional>

#include "platform/resources/ComponentProps.h"
#include "platform/resources/PropsReader.h"
#include "platform/ui/Cloneable.h"
#include "platform/ui/LayoutGroup.h"

namespace engine {

// Stacks active children top to bottom, each keeping its own size, `spacing` apart (negative
// spacing overlaps them). The stack as a whole is aligned inside the padded rect.
class VerticalLayoutGroup : public LayoutGroup, public Cloneable {
public:
    float spacing() const { return m_spacing; }
    void SetSpacing(float designUnits) { m_spacing = designUnits; }

    void PlaceChildren(float canvasScale) override;

    // Properties: "padding", "spacing", "childAlignment".
    struct Props : ComponentProps {
        LayoutProps layout;
        std::optional<float> spacing;
    };
    static Props Define(const PropsReader& reader);
    void Load(const ComponentProps& props, LoadContext& ctx) override;

    Component& CloneOnto(GameObject& target) const override;

private:
    float m_spacing = 0.0f;
};

}  // namespace engine
