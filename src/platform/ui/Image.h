#pragma once
#include <optional>

#include "platform/resources/ComponentProps.h"
#include "platform/resources/PropsReader.h"
#include "platform/ui/Cloneable.h"
#include "platform/ui/Graphic.h"

namespace engine {

class Sprite;

// A sprite stretched over its object's rect, multiplied by the colour. Without a sprite the
// rect is filled with the colour.
class Image : public Graphic, public Cloneable {
public:
    const Sprite* sprite() const { return m_sprite; }
    void SetSprite(const Sprite* sprite);

    // Properties: "sprite" (name), "color" [r,g,b,a], "raycastTarget".
    struct Props : ComponentProps {
        GraphicProps graphic;
        const Sprite* sprite = nullptr;  // none: keep the one set
    };
    static Props Define(const PropsReader& reader);
    void Load(const ComponentProps& props, LoadContext& ctx) override;

    Component& CloneOnto(GameObject& target) const override;

private:
    const Sprite* m_sprite = nullptr;
};

}  // namespace engine
