#pragma once
#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Scene.h"

// A scene whose colliders meet in a Physics2D, plus a component that records what it is told.
namespace physics_test {

struct Contact {
    std::string other;
    std::vector<engine::ContactPoint2D> points;
};

class ContactLog : public engine::Component {
public:
    std::vector<Contact> collisions;
    std::vector<std::string> triggers;
    std::function<void()> onContact;  // runs after recording

    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        EXPECT_EQ(c.collider->gameObject().name(), c.gameObject->name());
        collisions.push_back({c.gameObject->name(), {c.contacts().begin(), c.contacts().end()}});
        if (onContact) onContact();
    }
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        triggers.push_back(other.gameObject().name());
        if (onContact) onContact();
    }
};

class PhysicsScene {
public:
    PhysicsScene() { scene.services().physics = &physics; }

    // A box of `size` pixels centred at `position`, with a ContactLog.
    engine::GameObject& Box(const std::string& name, engine::Vector2 position, engine::Vector2 size,
                            bool trigger = false, float rotation = 0.0f, int layer = 0) {
        engine::GameObject& o = scene.CreateObject(name);
        o.SetLayer(layer);
        o.transform().SetPosition({position.x, position.y, 0.0f});
        o.transform().SetLocalRotation(rotation);
        auto& box = o.AddComponent<engine::BoxCollider2D>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        o.AddComponent<ContactLog>();
        return o;
    }

    static ContactLog& Log(engine::GameObject& o) { return *o.GetComponent<ContactLog>(); }
    static void MoveTo(engine::GameObject& o, engine::Vector2 p) { o.transform().SetPosition({p.x, p.y, 0.0f}); }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) physics.Simulate(engine::Clock::kFixedDeltaTime);
    }

    engine::Physics2D physics;  // declared first: it must outlive the scene's colliders
    engine::Scene scene{{1080.0f, 1920.0f}};
};

}  // namespace physics_test
