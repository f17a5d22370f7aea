#include "platform/ui/DrawAhead.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

namespace engine {

void DrawAhead::Add(const Sprite* sprite, Vector2 size, float degrees) {
    if (!sprite || size.x <= 0.0f || size.y <= 0.0f) return;
    const Wish wish{sprite, size, degrees};
    if (std::find(m_wishes.begin(), m_wishes.end(), wish) == m_wishes.end()) m_wishes.push_back(wish);
}

void DrawAhead::AddLook(const Sprite* sprite, Vector2 size, const Sprite* overlay, Color light, Vector2 overlaySize) {
    if (!sprite || size.x <= 0.0f || size.y <= 0.0f) return;
    const Wish wish{sprite, size, 0.0f, overlay, light, overlaySize};
    if (std::find(m_wishes.begin(), m_wishes.end(), wish) == m_wishes.end()) m_wishes.push_back(wish);
}

void DrawAhead::AddImage(const Image& image, Vector2 size, float degrees) {
    Add(image.sprite(), size, degrees);
    const Animator* animator = image.gameObject().GetComponent<Animator>();
    if (!animator) return;
    for (const AnimatorStateDef& state : animator->def().states) {
        for (const Sprite* frame : state.clip.frames) Add(frame, size, degrees);
    }
}

void DrawAhead::AddTree(const GameObject& root) {
    if (const Image* image = root.GetComponent<Image>()) {
        // Measured as the renderer measures a drawn rect: along its world edges.
        Vector2 corners[4];
        image->transform().WorldCorners(corners);
        const Vector2 bottom = corners[1] - corners[0];
        const Vector2 side = corners[3] - corners[0];
        const float width = std::hypot(bottom.x, bottom.y);
        const float height = std::hypot(side.x, side.y);
        AddImage(*image, {width, height}, std::atan2(bottom.y, bottom.x) / kDegToRad);
    }
    for (std::size_t i = 0; i < root.childCount(); ++i) AddTree(*root.child(i));
}

}  // namespace engine
