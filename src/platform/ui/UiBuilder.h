#pragma once
#include <string>

#include "platform/scene/Math.h"

namespace engine {

class GameObject;
class Scene;
class Text;

// Helpers for screens built in code rather than from a template. Positions and sizes are
// design units (the 900 x 1600 reference), scaled by the scene's canvas scale.
class UiBuilder {
public:
    // A child of `parent` placed by its anchor point, the pivot at the same point.
    static GameObject& AddChild(Scene& scene, GameObject& parent, const char* name, Vector2 anchor, Vector2 position,
                                Vector2 size);
    // A child stretched over the whole of `parent`.
    static GameObject& AddFill(Scene& scene, GameObject& parent, const char* name);
    // A centred label that lets the pointer through.
    static Text& AddLabel(GameObject& object, std::string text, float designFontSize, float canvasScale);
};

}  // namespace engine
