#pragma once
#include "platform/scene/Math.h"

namespace engine {

class Collider2D;

// The nearest fixture a ray met; false when it met nothing. Distances and points are pixels.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    float distance = 0.0f;
    Vector2 normal;  // the surface normal at the point, facing the ray

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
