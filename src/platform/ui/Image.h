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

    // Part of the sprite's own picture, baked into it with the sprite, so the whole draws as
    // one copy at a plain copy's cost: `overlay` stretched over the same rect and laid over
    // the sprite, then `light` (its alpha the amount, 0 for none) laid over every visible
    // pixel of both. Shown where the sprite is drawn upright at a resting size; a turned or
    // stretching draw shows the sprite alone. A look is a copy of its own, made when first
    // drawn unless named ahead (DrawAhead); on the software renderer a light with no copy made
    // is laid on as the sprite is written instead, at a blend's cost but no copy's.
    // An overlay may cover a bigger rect than the object's, `overlaySize` in its units and
    // centred on it (a frame around a picture); the copy then reaches past the object's rect,
    // the sprite inset in it. None (zero) is the object's own rect.
    const Sprite* overlay() const { return m_overlay; }
    Vector2 overlaySize() const { return m_overlaySize; }
    void SetOverlay(const Sprite* overlay, Vector2 overlaySize = {});
    Color light() const { return m_light; }
    void SetLight(Color light);

    // Properties: "sprite" (name), "color" [r,g,b,a], "raycastTarget".
    struct Props : ComponentProps {
        GraphicProps graphic;
        const Sprite* sprite = nullptr;  // none: keep the one set
    };
    static Props Define(const PropsReader& reader);
    void Load(const ComponentProps& props, LoadContext& ctx) override;

    Component& CloneOnto(GameObject& target) const override;
    DrawRole drawRole() const final { return DrawRole::Image; }

private:
    const Sprite* m_sprite = nullptr;
    const Sprite* m_overlay = nullptr;
    Vector2 m_overlaySize{};
    Color m_light{1.0f, 1.0f, 1.0f, 0.0f};
};

}  // namespace engine
