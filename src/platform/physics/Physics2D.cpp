#include "platform/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <stdexcept>
#include <string>

#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactQueue.h"
#include "platform/physics/LayerFilter.h"
#include "platform/physics/WorldPose.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {

constexpr float kToUnits = 1.0f / Physics2D::kPixelsPerUnit;

b2Vec2 ToUnits(Vector2 pixels) { return {pixels.x * kToUnits, pixels.y * kToUnits}; }

// Keeps the nearest fixture on a wanted layer.
class NearestHit : public b2RayCastCallback {
public:
    explicit NearestHit(unsigned layerMask) : m_layerMask(layerMask) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
        const int layer = collider->gameObject().layer();
        if (layer < 0 || layer > 31 || ((m_layerMask >> layer) & 1u) == 0) return -1.0f;  // look through it
        hit.collider = collider;
        hit.point = Vector2{point.x, point.y} * Physics2D::kPixelsPerUnit;
        hit.normal = {normal.x, normal.y};
        m_fraction = fraction;
        return fraction;  // only nearer fixtures from now on
    }

    float fraction() const { return m_fraction; }

    RaycastHit2D hit;

private:
    unsigned m_layerMask;
    float m_fraction = 1.0f;
};

void CheckLayer(int layer) {
    if (layer < 0 || layer >= Physics2D::kLayerCount) {
        throw std::out_of_range("Physics2D: layer " + std::to_string(layer) + " is outside 0..31");
    }
}

}  // namespace

Physics2D::Physics2D()
    : m_world(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))),
      m_contacts(std::make_unique<ContactQueue>()),
      m_filter(std::make_unique<LayerFilter>(m_ignoredLayers)) {
    m_world->SetAllowSleeping(false);
    m_world->SetContinuousPhysics(false);  // nothing moves under the solver, nothing to sweep
    m_world->SetContactListener(m_contacts.get());
    m_world->SetContactFilter(m_filter.get());
    m_colliders.reserve(512);
}

Physics2D::~Physics2D() {
    // Colliders that outlive us must not reach into a dead world when they are disabled.
    for (Collider2D* c : m_colliders) {
        c->m_physics = nullptr;
        c->m_body = nullptr;
    }
}

void Physics2D::Add(Collider2D& collider) {
    if (collider.m_body) return;
    const WorldPose pose = WorldPose::Of(collider.transform());

    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.fixedRotation = true;
    def.gravityScale = 0.0f;
    def.allowSleep = false;
    def.position = ToUnits(pose.position);
    def.angle = pose.rotation * kDegToRad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    b2Body* body = m_world->CreateBody(&def);

    collider.m_physics = this;
    collider.m_body = body;
    collider.m_slot = m_colliders.size();
    collider.m_syncedPosition = pose.position;
    collider.m_syncedRotation = pose.rotation;
    collider.m_syncedScale = pose.scale;
    collider.m_syncedLayer = collider.gameObject().layer();
    m_colliders.push_back(&collider);
    collider.CreateFixture(*body, pose.scale);
}

void Physics2D::Remove(Collider2D& collider) {
    if (!collider.m_body) return;
    m_world->DestroyBody(collider.m_body);
    m_contacts->Forget(collider);
    Collider2D* last = m_colliders.back();
    m_colliders[collider.m_slot] = last;
    last->m_slot = collider.m_slot;
    m_colliders.pop_back();
    collider.m_physics = nullptr;
    collider.m_body = nullptr;
}

void Physics2D::Reshape(Collider2D& collider) {
    b2Body* body = collider.m_body;
    if (!body) return;
    if (!collider.ReshapeFixture(*body, collider.m_syncedScale)) {
        Recreate(collider);
        return;
    }
    // Moves the broad-phase bounds to the new shape; the contacts' manifolds follow at the
    // next collide.
    body->SetTransform(body->GetPosition(), body->GetAngle());
}

void Physics2D::Recreate(Collider2D& collider) {
    b2Body* body = collider.m_body;
    if (!body) return;
    // Destroying a fixture ends its contacts; the new shape begins them afresh.
    while (b2Fixture* f = body->GetFixtureList()) body->DestroyFixture(f);
    collider.CreateFixture(*body, collider.m_syncedScale);
}

void Physics2D::Refilter(Collider2D& collider) {
    for (b2Fixture* f = collider.m_body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

void Physics2D::SyncBodies() {
    for (Collider2D* c : m_colliders) {
        const int layer = c->gameObject().layer();
        if (layer != c->m_syncedLayer) {
            c->m_syncedLayer = layer;
            Refilter(*c);
        }
        const WorldPose pose = WorldPose::Of(c->transform());
        if (pose.scale != c->m_syncedScale) {
            c->m_syncedScale = pose.scale;
            Reshape(*c);
        }
        if (pose.position == c->m_syncedPosition && pose.rotation == c->m_syncedRotation) continue;
        const b2Vec2 displacement = ToUnits(pose.position - c->m_syncedPosition);
        c->m_syncedPosition = pose.position;
        c->m_syncedRotation = pose.rotation;
        Teleport(*c->m_body, ToUnits(pose.position), pose.rotation * kDegToRad, displacement);
    }
}

void Physics2D::Teleport(b2Body& body, b2Vec2 position, float angle, b2Vec2 displacement) {
    // SetTransform gives a proxy that left its bounds new bounds of Box2D's margin only (0.1
    // units), so a block falling 6 pixels a step or a bullet flying 30 was re-inserted into the
    // tree and paired anew nearly every step: most of a step's cost. Moving the proxies first
    // with the motion, as Box2D does for bodies it moves itself, stretches the bounds ahead of
    // the body so they last several steps. The stretch stays within the slack SetTransform
    // tolerates (four margins) so that it does not shrink them straight back.
    constexpr float kMaxDisplacement = 0.85f * b2_aabbExtension;  // Box2D stretches by 4x this
    const b2Vec2 predicted(b2Clamp(displacement.x, -kMaxDisplacement, kMaxDisplacement),
                           b2Clamp(displacement.y, -kMaxDisplacement, kMaxDisplacement));
    const b2Transform xf(position, b2Rot(angle));
    b2BroadPhase& broadPhase = const_cast<b2ContactManager&>(m_world->GetContactManager()).m_broadPhase;
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        // A box has one child; its bounds are the first member of its broad-phase proxy.
        const auto* proxy = reinterpret_cast<const b2FixtureProxy*>(&f->GetAABB(0));
        b2AABB aabb;
        f->GetShape()->ComputeAABB(&aabb, xf, 0);
        broadPhase.MoveProxy(proxy->proxyId, aabb, predicted);
    }
    // A teleport: the body goes straight to the new place, no sweep between.
    body.SetTransform(position, angle);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    CheckLayer(layerA);
    CheckLayer(layerB);
    if (GetIgnoreLayerCollision(layerA, layerB) == ignore) return;
    const std::uint32_t bitA = 1u << layerA;
    const std::uint32_t bitB = 1u << layerB;
    if (ignore) {
        m_ignoredLayers[layerA] |= bitB;
        m_ignoredLayers[layerB] |= bitA;
    } else {
        m_ignoredLayers[layerA] &= ~bitB;
        m_ignoredLayers[layerB] &= ~bitA;
    }
    // Contacts already made (or refused) between the two layers are judged again at the next
    // step; a pair always involves one of them, so touching their colliders is enough.
    for (Collider2D* c : m_colliders) {
        if (c->m_syncedLayer == layerA || c->m_syncedLayer == layerB) Refilter(*c);
    }
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) const {
    CheckLayer(layerA);
    CheckLayer(layerB);
    return ((m_ignoredLayers[layerA] >> layerB) & 1u) != 0;
}

void Physics2D::Simulate(float /*fixedDt*/) {
    SyncBodies();
    // Only the contact phase of b2World::Step: nothing here moves under the solver, so its
    // islands, integration and profiling timers (most of a step's cost with 400 awake bodies)
    // would change nothing. Detection does not depend on the step's length.
    auto& contacts = const_cast<b2ContactManager&>(m_world->GetContactManager());
    contacts.FindNewContacts();
    contacts.Collide();
    Dispatch();
}

void Physics2D::Dispatch() {
    std::vector<ContactQueue::Entry>& entries = m_contacts->entries();
    // Handlers may disable colliders, deactivate objects or enable new ones; none of that
    // touches this list beyond the in-world flags, which are read fresh for every side.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ContactQueue::Entry e = entries[i];
        // A contact with something that has already left the world is stale; one whose first
        // side leaves while being told still reaches the second (a bullet handing itself back
        // to its pool still hits the block).
        if (!e.aInWorld || !e.bInWorld) continue;
        for (int side = 0; side < 2; ++side) {
            const bool receiverInWorld = side == 0 ? entries[i].aInWorld : entries[i].bInWorld;
            if (!receiverInWorld) continue;
            Collider2D& receiver = side == 0 ? *e.a : *e.b;
            Collider2D& other = side == 0 ? *e.b : *e.a;
            GameObject& object = receiver.gameObject();
            if (e.trigger) {
                for (std::size_t k = 0; k < object.componentCount(); ++k) object.component(k).OnTriggerEnter2D(other);
                continue;
            }
            Collision2D collision;
            collision.gameObject = &other.gameObject();
            collision.collider = &other;
            collision.pointCount = e.pointCount;
            // Box2D's normal points from A to B: B receives it as is, A reversed.
            const Vector2 normal = side == 1 ? e.normal : e.normal * -1.0f;
            for (std::size_t p = 0; p < e.pointCount; ++p) collision.points[p] = {e.points[p], normal};
            for (std::size_t k = 0; k < object.componentCount(); ++k) object.component(k).OnCollisionEnter2D(collision);
        }
    }
    entries.clear();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 dir, float distance, int layerMask) const {
    const float length = dir.Length();
    if (!(distance > 0.0f) || !(length > 0.0f)) return {};
    const Vector2 end = origin + dir * (distance / length);
    NearestHit callback(static_cast<unsigned>(layerMask));
    m_world->RayCast(&callback, ToUnits(origin), ToUnits(end));
    RaycastHit2D hit = callback.hit;
    if (hit) hit.distance = callback.fraction() * distance;
    return hit;
}

}  // namespace engine
