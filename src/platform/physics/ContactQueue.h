#pragma once
#include <box2d/box2d.h>

#include <array>
#include <cstddef>
#include <vector>

#include "platform/physics/Collision2D.h"

namespace engine {

class Collider2D;

// Box2D's contact listener for Physics2D: switches every contact off before the solver sees
// it and records the contacts that begin, with their manifold, for dispatch after the step
// (Box2D's world is locked during the step, so nothing may be created or destroyed then).
class ContactQueue : public b2ContactListener {
public:
    struct Entry {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        bool aInWorld = true;  // cleared when that collider leaves the world before dispatch
        bool bInWorld = true;
        bool trigger = false;
        std::array<Vector2, Collision2D::kMaxPoints> points{};
        std::size_t pointCount = 0;
        Vector2 normal;  // from a into b
    };

    ContactQueue() { m_entries.reserve(256); }

    void BeginContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    std::vector<Entry>& entries() { return m_entries; }
    // A collider left the world: pending entries must not reach it any more (they may still
    // name it as the other side of a contact that reaches its partner).
    void Forget(const Collider2D& collider);

private:
    std::vector<Entry> m_entries;
};

}  // namespace engine
