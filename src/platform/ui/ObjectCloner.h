#pragma once
#include <memory>

namespace engine {

class GameObject;
class Scene;

// Deep copy of a UI subtree: names, tags, layers, active flags, rects and every component.
// Every component in the subtree must be Cloneable; anything else throws std::logic_error
// naming the object, since a half-copied item would misbehave quietly. The copy is detached:
// the caller adopts it (that is when its Awake/OnEnable run).
class ObjectCloner {
public:
    static std::unique_ptr<GameObject> Clone(Scene& scene, const GameObject& source);
};

}  // namespace engine
