#pragma once
#include <memory>
#include <vector>

#include "platform/resources/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace engine {
class GameObject;
class Image;
class Scene;
class Selectable;
}  // namespace engine

namespace blockshot {

class ControlFocus;

// The plate's own component: it tells the focus when the screen it sits on takes it down
// (a video overlay is destroyed with everything on it).
class FocusPlate : public engine::Component {
public:
    void SetOwner(ControlFocus* owner) { m_owner = owner; }

protected:
    void OnDestroy() override;

private:
    ControlFocus* m_owner = nullptr;
};

// A bright rounded outline drawn around the pointed-at control, a little outside it, so the
// control and its label stay as they are. The outline takes the control's own shape: the
// corner radius is read from the alpha of the sprite it is drawn with (a round close button
// gets a circle, a glossy button its rounded corners), and the ring is drawn at the exact
// size it is shown at, so its line keeps one width on every control.
class FocusRing {
public:
    FocusRing() = default;
    FocusRing(const FocusRing&) = delete;
    FocusRing& operator=(const FocusRing&) = delete;
    ~FocusRing();

    // Puts `plate` (made by MakePlate) around `control` on the screen. False when the control
    // has no size to go round.
    bool Fit(engine::GameObject& plate, const engine::Selectable& control);
    static engine::GameObject& MakePlate(engine::Scene& scene, ControlFocus& owner);

private:
    // Where a sprite's opaque part sits in it, and how round its corners are, in its pixels.
    struct SpriteShape {
        const engine::Sprite* sprite = nullptr;
        float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
        float radius = 0.0f;
    };
    struct Ring {
        int width = 0;
        int height = 0;
        int radius = 0;  // of the control's shape
        int line = 0;
        int gap = 0;
        std::unique_ptr<engine::Sprite> sprite;
    };

    const SpriteShape& ShapeOf(const engine::Sprite& sprite);
    const engine::Sprite* RingSprite(int width, int height, int radius, int line, int gap);
    static const engine::Image* ShapeImage(const engine::Selectable& control);

    std::vector<SpriteShape> m_shapes;  // one per sprite measured
    std::vector<Ring> m_rings;          // one per size drawn: a screen has only a few
};

}  // namespace blockshot
