#pragma once
#include <cstddef>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Physics2D;

// A shape that takes part in contacts and ray casts. Every collider gets a body of its own
// while it is active and enabled: it registers with the scene's Physics2D in OnEnable and
// leaves (its body destroyed) in OnDisable, so inactive objects and disabled colliders take no
// part at all. The physics never moves the object; the body follows the object's world
// position and rotation before every step.
//
// A scene without a Physics2D service simply has colliders that meet nothing.
class Collider2D : public Component {
public:
    bool isTrigger() const { return m_isTrigger; }
    void SetTrigger(bool isTrigger);
    // Centre of the shape relative to the object's pivot, in the object's local pixels.
    Vector2 offset() const { return m_offset; }
    void SetOffset(Vector2 offset);

    // Whether the collider currently has a body in the world.
    bool isRegistered() const { return m_body != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Brings the fixture up to date if the collider is in the world (after a size or offset
    // change); contacts that still touch go on.
    void RebuildShape();

private:
    friend class Physics2D;
    friend class LayerFilter;

    // Adds this collider's fixture(s) to `body` for the given lossy scale. Physics units are
    // pixels / Physics2D::kPixelsPerUnit.
    virtual void CreateFixture(b2Body& body, Vector2 lossyScale) = 0;
    // Gives the body's fixtures the current shape without replacing them, so contacts that
    // still touch go on without a second Enter (an object scaled every frame by an animation).
    // False when that is not possible (the shape appears or vanishes): the caller re-creates.
    virtual bool ReshapeFixture(b2Body& body, Vector2 lossyScale) = 0;

    bool m_isTrigger = false;
    Vector2 m_offset{};

    // Owned by Physics2D, valid while registered.
    Physics2D* m_physics = nullptr;
    b2Body* m_body = nullptr;
    std::size_t m_slot = 0;        // index in Physics2D's collider list
    Vector2 m_syncedPosition{};    // last pose and scale pushed to the body
    float m_syncedRotation = 0.0f;
    Vector2 m_syncedScale{1.0f, 1.0f};
    int m_syncedLayer = 0;  // the layer the contact filter judges by
};

}  // namespace engine
