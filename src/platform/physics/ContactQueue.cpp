/*
 * Copies what each new contact needs into an entry during Box2D's collide phase, for
 * Physics2D::Dispatch to read afterwards. Entries hold plain collider pointers, and Forget marks
 * the side that has left.
 */
#include "platform/physics/ContactQueue.h"

#include "platform/physics/Physics2D.h"

namespace engine {

namespace {
Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}
}  // namespace

void ContactQueue::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Entry e;
    e.a = ColliderOf(fa);
    e.b = ColliderOf(fb);
    // One sensor is enough to make the pair a trigger, which carries no points or normal.
    e.trigger = fa->IsSensor() || fb->IsSensor();
    if (!e.trigger) {
        // The manifold exists now; it may be gone by the time we dispatch.
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        e.normal = {wm.normal.x, wm.normal.y};
        e.pointCount = static_cast<std::size_t>(contact->GetManifold()->pointCount);
        for (std::size_t i = 0; i < e.pointCount; ++i) {
            e.points[i] = Vector2{wm.points[i].x, wm.points[i].y} * Physics2D::kPixelsPerUnit;
        }
    }
    m_entries.push_back(e);
}

void ContactQueue::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
    contact->SetEnabled(false);  // detect only: nothing pushes anything
}

void ContactQueue::Forget(const Collider2D& collider) {
    // Flags are cleared rather than entries erased, because Dispatch may be walking this list by
    // index when a handler disables a collider.
    for (Entry& e : m_entries) {
        if (e.a == &collider) e.aInWorld = false;
        if (e.b == &collider) e.bInWorld = false;
    }
}

}  // namespace engine
