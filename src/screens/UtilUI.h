#pragma once
#include <string_view>

namespace engine {
class GameObject;
class Image;
class Sprite;
}

namespace blockshot {

// Small scene-tree helpers for the screens.
class UtilUI {
public:
    // Attaches `child` under `parent` without keeping its world placement, then resets its
    // local position, scale and rotation.
    static void addChildToParent(engine::GameObject& parent, engine::GameObject& child);
    // A direct path lookup first; otherwise the first match found depth-first among the
    // children, in sibling order.
    static engine::GameObject* findChild(engine::GameObject& goParent, std::string_view childName);
    // Shows `sprite` in an icon slot. With none the slot draws nothing: an image without a
    // sprite would fill its rect with its colour.
    static void ShowIcon(engine::Image& icon, const engine::Sprite* sprite);
};

}  // namespace blockshot
