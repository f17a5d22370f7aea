#pragma once
#include <array>
#include <cstddef>
#include <span>

#include "platform/scene/Math.h"

namespace engine {

class GameObject;
class Collider2D;

// One point of a solid contact, in world pixels. The normal points from the other object into
// the one receiving the message (a box landing on the receiver from above gives y close to -1).
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
};

// What OnCollisionEnter2D receives: the other side of the contact and where it touches.
// Valid only during the call; copy what you need.
struct Collision2D {
    static constexpr std::size_t kMaxPoints = 2;  // a box-box manifold has at most two points

    GameObject* gameObject = nullptr;  // the other object
    Collider2D* collider = nullptr;    // the other collider
    std::array<ContactPoint2D, kMaxPoints> points{};
    std::size_t pointCount = 0;

    std::span<const ContactPoint2D> contacts() const { return {points.data(), pointCount}; }
    std::size_t contactCount() const { return pointCount; }
    const ContactPoint2D& GetContact(std::size_t index) const { return points[index]; }
};

}  // namespace engine
