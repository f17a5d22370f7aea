#pragma once
#include <memory>
#include <vector>

#include "platform/physics/Collision2D.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/scene/Math.h"

class b2World;
class b2Body;

namespace engine {

class Collider2D;
class ContactQueue;

// Box2D used as a contact detector only. Objects are moved by the game; before each fixed step
// every body is teleported to its object's world pose, then the world steps and the contacts
// that began are delivered:
//  - both colliders solid -> OnCollisionEnter2D on every component of both objects, each
//    seeing the other side and normals pointing into itself;
//  - either one a trigger -> OnTriggerEnter2D(otherCollider) on both (no points: Box2D has
//    no manifold for sensors).
// Contacts are collected during the step and dispatched after it, in the order Box2D began
// them. A contact whose collider left the world before its turn (its object deactivated, the
// collider disabled by an earlier handler) is dropped; once a contact is being told, a side
// that leaves in its own handler does not stop the other side from hearing it.
//
// Every body is dynamic with fixed rotation and zero gravity, never sleeps (a sleeping body
// would miss teleports) and has its contacts disabled in PreSolve, so nothing ever pushes
// anything. Teleports do not sweep: a body jumping from one place to another only meets what
// is at the new place.
//
// Layers: every layer meets every layer; a ray's layer mask filters by the hit object's layer
// (bit n = layer n). Queries see the bodies as of the last step (plus colliders registered
// since, placed where their object was at registration).
//
// Physics2D must outlive the scene whose colliders use it.
class Physics2D {
public:
    // Physics units are pixels / 100: Box2D's skin (0.01 units) is then one pixel and its
    // speed cap (2 units per step) 200 pixels per step.
    static constexpr float kPixelsPerUnit = 100.0f;

    Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;
    ~Physics2D();

    // One fixed step: teleport bodies to their transforms, step Box2D, dispatch Enter messages.
    void Simulate(float fixedDt);

    // The nearest collider along the ray from `origin` (world pixels) in direction `dir`
    // (need not be unit length) within `distance` pixels, among objects whose layer bit is set
    // in `layerMask`. Triggers are hit too; a box the ray starts inside is not.
    RaycastHit2D Raycast(Vector2 origin, Vector2 dir, float distance, int layerMask) const;

    std::size_t colliderCount() const { return m_colliders.size(); }

private:
    friend class Collider2D;

    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Rebuild(Collider2D& collider);
    void SyncBodies();
    void Dispatch();

    std::unique_ptr<b2World> m_world;
    std::unique_ptr<ContactQueue> m_contacts;
    std::vector<Collider2D*> m_colliders;
};

}  // namespace engine
