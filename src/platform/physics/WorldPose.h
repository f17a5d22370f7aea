#pragma once
#include "platform/scene/Math.h"

namespace engine {

class RectTransform;

// An object's world position, rotation and lossy scale, worked out in one walk down from its
// root. RectTransform's own getters each walk up the parents again for every level (a parent's
// size needs its parent's, and so on), which adds up for every collider of a deep UI tree at
// every step; this gives the same values at the cost of one pass.
struct WorldPose {
    Vector2 position;
    float rotation = 0.0f;  // degrees
    Vector2 scale{1.0f, 1.0f};

    static WorldPose Of(const RectTransform& transform);
};

}  // namespace engine
