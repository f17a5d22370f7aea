#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace engine {

namespace {

const CanvasGroup* NonBlockingGroup(const GameObject& object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const auto* group = dynamic_cast<const CanvasGroup*>(&object.component(i));
        if (group && group->enabled() && !group->blocksRaycasts()) return group;
    }
    return nullptr;
}

bool IsRaycastTarget(const GameObject& object, Vector2 screen) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const auto* graphic = dynamic_cast<const Graphic*>(&object.component(i));
        if (graphic && graphic->enabled() && graphic->raycastTarget()) {
            return object.transform().Contains(screen);
        }
    }
    return false;
}

// Children are drawn after their parent and later siblings after earlier ones, so the reverse
// walk meets the topmost candidate first.
GameObject* RaycastTree(GameObject& object, Vector2 screen) {
    if (!object.activeSelf() || NonBlockingGroup(object)) return nullptr;
    for (std::size_t i = object.childCount(); i-- > 0;) {
        if (GameObject* hit = RaycastTree(*object.child(i), screen)) return hit;
    }
    return IsRaycastTarget(object, screen) ? &object : nullptr;
}

// The nearest ancestor-or-self of `hit` with an enabled handler of kind H. A Selectable that
// is not interactable swallows the event (none), as the pointer landed on it.
template <class H> Component* FindHandler(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent()) {
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            Component& c = o->component(i);
            if (!c.isActiveAndEnabled() || !dynamic_cast<H*>(&c)) continue;
            if (const auto* s = dynamic_cast<const Selectable*>(&c); s && !s->IsInteractable()) return nullptr;
            return &c;
        }
    }
    return nullptr;
}

bool ContainsComponent(const GameObject& object, const Component* target) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        if (&object.component(i) == target) return true;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        if (ContainsComponent(*object.child(i), target)) return true;
    }
    return false;
}

// A target remembered from an earlier frame may have been destroyed since: it is only used if
// it is still in the scene (found by address, never dereferenced before) and active.
template <class H> H* Live(Scene& scene, Component* target) {
    if (!target) return nullptr;
    bool found = false;
    for (std::size_t i = 0; i < scene.rootCount() && !found; ++i) found = ContainsComponent(*scene.root(i), target);
    if (!found || !target->isActiveAndEnabled() || target->gameObject().isDestroyed()) return nullptr;
    return dynamic_cast<H*>(target);
}

}  // namespace

EventSystem::EventSystem() {
    m_pending.reserve(64);
    m_processing.reserve(64);
    m_pointers.reserve(kMaxHeldPointers);
}

void EventSystem::PostPointer(const PointerInput& input) {
    InputEvent event;
    event.pointer = input;
    m_pending.push_back(event);
}

void EventSystem::Post(const InputEvent& input) { m_pending.push_back(input); }

void EventSystem::AddListener(IInputListener* listener) {
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) m_listeners.push_back(listener);
}

void EventSystem::RemoveListener(IInputListener* listener) {
    // Only blanked: Tell may be walking the list right now.
    std::replace(m_listeners.begin(), m_listeners.end(), listener, static_cast<IInputListener*>(nullptr));
}

void EventSystem::Tell(const InputEvent& input) {
    // Index walk: a listener may add another, which then hears the next input.
    const std::size_t count = m_listeners.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (IInputListener* listener = m_listeners[i]) listener->OnInput(input);
    }
}

GameObject* EventSystem::Raycast(Scene& scene, Vector2 screen) {
    for (std::size_t i = scene.rootCount(); i-- > 0;) {
        if (GameObject* hit = RaycastTree(*scene.root(i), screen)) return hit;
    }
    return nullptr;
}

bool EventSystem::isPointerHeld(int pointerId) const { return Held(pointerId) != kNone; }

std::size_t EventSystem::Held(int pointerId) const {
    for (std::size_t i = 0; i < m_pointers.size(); ++i) {
        if (m_pointers[i].pointerId == pointerId) return i;
    }
    return kNone;
}

void EventSystem::ProcessPending(Scene& scene) {
    // Handlers may post more input; that waits for the next call.
    m_processing.swap(m_pending);
    for (const InputEvent& event : m_processing) {
        if (m_observer) m_observer(event);
        if (event.kind == InputKind::Pointer) {
            HandlePointer(scene, event.pointer);
            continue;
        }
        if (event.kind == InputKind::Focus) scene.BroadcastFocus(event.down);
        Tell(event);
    }
    m_processing.clear();
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), nullptr), m_listeners.end());
}

void EventSystem::HandlePointer(Scene& scene, const PointerInput& input) {
    std::size_t index = Held(input.pointerId);
    if (input.kind == PointerKind::Down && index == kNone) {
        if (m_pointers.size() >= kMaxHeldPointers) return;
        m_pointers.push_back(PointerState{});
        m_pointers.back().pointerId = input.pointerId;
        index = m_pointers.size() - 1;
    }
    // Handlers only queue input, so the list (and `state`) stays as it is while they run.
    if (index == kNone) return;  // a move or lift of a pointer that is not down
    PointerState& state = m_pointers[index];
    switch (input.kind) {
        case PointerKind::Down: Down(scene, state, input.position); break;
        case PointerKind::Move: Move(scene, state, input.position); break;
        case PointerKind::Up:
            Up(scene, state, input.position);
            // A lifted pointer is forgotten: the list holds only the pointers held now.
            m_pointers[index] = m_pointers.back();
            m_pointers.pop_back();
            break;
    }
}

PointerEventData EventSystem::EventFor(const PointerState& state, Vector2 position) const {
    PointerEventData event;
    event.position = position;
    event.pressPosition = state.pressPosition;
    event.delta = position - state.lastPosition;
    event.pointerId = state.pointerId;
    return event;
}

void EventSystem::Down(Scene& scene, PointerState& state, Vector2 position) {
    GameObject* hit = Raycast(scene, position);
    state.held = true;
    state.pressPosition = position;
    state.lastPosition = position;
    state.press = FindHandler<IPointerDownHandler>(hit);
    state.drag = FindHandler<IDragHandler>(hit);
    state.up = FindHandler<IPointerUpHandler>(hit);
    state.click = FindHandler<IPointerClickHandler>(hit);
    // The down handler may change the tree; the other targets are re-checked when used.
    if (auto* handler = dynamic_cast<IPointerDownHandler*>(state.press)) handler->OnPointerDown(EventFor(state, position));
}

void EventSystem::Move(Scene& scene, PointerState& state, Vector2 position) {
    if (!state.held || position == state.lastPosition) return;
    const PointerEventData event = EventFor(state, position);
    state.lastPosition = position;
    if (auto* handler = Live<IDragHandler>(scene, state.drag)) handler->OnDrag(event);
}

void EventSystem::Up(Scene& scene, PointerState& state, Vector2 position) {
    if (!state.held) return;
    const PointerEventData event = EventFor(state, position);
    state.held = false;
    state.lastPosition = position;
    Component* pressedClick = state.click;
    Component* up = state.up;
    state.press = state.drag = state.up = state.click = nullptr;
    if (auto* handler = Live<IPointerUpHandler>(scene, up)) handler->OnPointerUp(event);
    if (!pressedClick) return;
    Component* releasedOn = FindHandler<IPointerClickHandler>(Raycast(scene, position));
    if (releasedOn != pressedClick) return;
    if (auto* handler = Live<IPointerClickHandler>(scene, releasedOn)) handler->OnPointerClick(event);
}

}  // namespace engine
