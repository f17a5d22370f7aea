#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Collision2D.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/scene/Math.h"

class b2World;
class b2Body;
struct b2Vec2;

namespace engine {

class Collider2D;
class ContactQueue;
class LayerFilter;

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
// Layers: by default every layer meets every layer; IgnoreLayerCollision takes a pair of
// layers out of contact detection altogether (Box2D never makes a contact for them, which is
// what keeps rows of neighbouring blocks cheap). The setting is symmetric and takes effect at
// the next step, also for pairs already touching (they end silently; un-ignored pairs that
// overlap then begin). An object's layer is read at every step, so changing it re-sorts its
// contacts too. Objects on a layer outside 0..31 meet everything. A ray's layer mask filters
// by the hit object's layer (bit n = layer n) and ignores the matrix. Queries see the bodies
// as of the last step (plus colliders registered since, placed where their object was at
// registration).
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

    static constexpr int kLayerCount = 32;
    // Whether objects on layerA and layerB stop (or, with ignore = false, resume) meeting.
    // Symmetric; throws std::out_of_range for a layer outside 0..31.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    std::size_t colliderCount() const { return m_colliders.size(); }

private:
    friend class Collider2D;

    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    // The collider's shape changed (size, offset, scale): reshape in place where possible.
    void Reshape(Collider2D& collider);
    // Replace the collider's fixtures: their contacts end and begin afresh.
    void Recreate(Collider2D& collider);
    void SyncBodies();
    void Teleport(b2Body& body, b2Vec2 position, float angle, b2Vec2 displacement);
    void Dispatch();
    // Has Box2D look again at every contact of the collider and pair it anew.
    static void Refilter(Collider2D& collider);

    // Bit b of m_ignoredLayers[a]: layers a and b do not meet (kept symmetric).
    std::array<std::uint32_t, kLayerCount> m_ignoredLayers{};
    std::unique_ptr<b2World> m_world;
    std::unique_ptr<ContactQueue> m_contacts;
    std::unique_ptr<LayerFilter> m_filter;
    std::vector<Collider2D*> m_colliders;
};

}  // namespace engine
