#pragma once
#include <cstddef>
#include <vector>

#include "platform/scene/Math.h"

namespace engine {

class GameObject;
class Image;
class Sprite;

// Sprites named before they are drawn, with the size and turn they will be drawn at, so a
// renderer can have their copies made while nothing much is on screen (a menu) instead of in
// the frame that first shows them. Sizes and turns are as the scene has them: logical pixels
// and degrees counter-clockwise, as a rect's world corners give them; each renderer maps them
// to its own output. A wish only prepares: nothing draws because of it, and a wish the game
// never draws costs a copy in the renderer's budget.
//
// Wishes are kept for the life of the scene (a renderer made later, or one whose output
// changed size, goes through them all again); a wish named twice is kept once.
class DrawAhead {
public:
    struct Wish {
        const Sprite* sprite = nullptr;
        Vector2 size{};
        float degrees = 0.0f;
        // The look the image wears over its sprite (Image::SetOverlay, SetLight); upright only.
        const Sprite* overlay = nullptr;
        Color light{1.0f, 1.0f, 1.0f, 0.0f};
        Vector2 overlaySize{};  // none: the sprite's
        bool operator==(const Wish&) const = default;
    };

    void Add(const Sprite* sprite, Vector2 size, float degrees = 0.0f);
    // The sprite upright at `size` with `overlay` (or none; over `overlaySize`, see
    // Image::SetOverlay) and `light` laid over it.
    void AddLook(const Sprite* sprite, Vector2 size, const Sprite* overlay, Color light, Vector2 overlaySize = {});
    // The image's own sprite and, when its object has an animator, every frame it can show,
    // all at `size`: an animator shows its frames in its image's rect.
    void AddImage(const Image& image, Vector2 size, float degrees = 0.0f);
    // Every image in the tree, shown or not, as its rect is laid out now.
    void AddTree(const GameObject& root);

    std::size_t size() const { return m_wishes.size(); }
    const Wish& operator[](std::size_t index) const { return m_wishes[index]; }

private:
    std::vector<Wish> m_wishes;
};

}  // namespace engine
