#pragma once
#include <functional>
#include <string_view>

namespace engine {

class GameObject;
class RectTransform;
class Scene;
class Clock;
struct Collision2D;
class Collider2D;
class LoadContext;
class ComponentProps;

// Base of everything that lives on a GameObject.
//
// Lifecycle contract (the engine guarantees this order; tests/platform/scene pins it):
//  - Awake: once, when the object is first active in the hierarchy (at instantiation of an
//    active object, or at its first activation). Sibling components and children exist; the
//    children's own Awake may not have run yet.
//  - OnEnable: each time the component becomes active-and-enabled (right after Awake the
//    first time).
//  - Start: once, at the start of the first frame in which the component is active and
//    enabled, before any Update of that frame. Components created during a frame's Updates
//    start on the next frame.
//  - Update: every frame while active and enabled.
//  - OnDisable: each time it stops being active-and-enabled (deactivation, disable, destroy).
//  - OnDestroy: once, at the end of the frame in which Destroy was called, if it ever woke.
//
// Hooks may change the tree (activate, reparent, instantiate, add components, destroy) while
// the engine walks it; every walk goes over the children as they were when it began, so:
//  - OnEnable and OnDisable always alternate, starting with OnEnable, each after Awake; Start
//    never runs on a component that has not had Awake and OnEnable.
//  - An object a hook moves out of a waking (or sleeping) tree wakes (or sleeps) by where it
//    lands; its former siblings still get their turn. An object moved in takes the state of
//    its new parent at once.
//  - A component added during its object's wake-up wakes once, when it is added.
//  - Objects created or activated during a frame's Starts or Updates start on the next frame.
//  - Destroy stays deferred: a destroyed object keeps updating until the end of the frame.
//    A Destroy called by a hook that runs at the end of a frame is carried out in that same
//    end of frame.
//  - At the end of a frame every OnDisable and OnDestroy runs before anything is freed, so a
//    hook may still touch objects that go with it. An object moved out of a dying tree before
//    its own OnDisable survives; once its OnDestroy has run it goes wherever it was moved,
//    and a live object moved into a tree already torn down goes with that tree.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *m_gameObject; }
    RectTransform& transform() const;
    Scene& scene() const;
    const Clock& clock() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;

    // What the draw walk does with this component. The drawable types name themselves, so the
    // walk, which visits every component of every shown object each frame, needs no type tests.
    enum class DrawRole : unsigned char { None, Group, Image, Text };
    virtual DrawRole drawRole() const { return DrawRole::None; }

    // Calls fn after `seconds` of game time. Fires even if this object is inactive by then;
    // dropped if this component is destroyed first.
    void Invoke(std::function<void()> fn, float seconds);

    // Applies the properties a template authored for this component, as its type's Define
    // checked them when the template loaded (ComponentRegistry); a type without Define gets
    // an empty ComponentProps. Runs before the object wakes; the template's whole node tree
    // exists already.
    virtual void Load(const ComponentProps& /*props*/, LoadContext& /*ctx*/) {}

    // Contact messages from the physics (the other side is told too).
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    // An animation clip that names an end event delivers it to every component of its object.
    virtual void OnAnimationEvent(std::string_view /*eventName*/) {}
    // The app gained or lost focus (window focus on desktop).
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enableSent = false;  // OnEnable delivered and no OnDisable since
    bool m_started = false;
    bool m_destroyed = false;
};

}  // namespace engine

// GameObject completes Component::GetComponent; including either header gives both.
#include "platform/scene/GameObject.h"
