#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/ui/InputEvent.h"
#include "platform/ui/PointerEvents.h"

namespace engine {

class Component;
class GameObject;
class Scene;

// The one queue of the game's input, and the router of pointer input to the UI.
//
// Backends and harnesses post every input here; ProcessPending, in the frame's input stage,
// hands it on in posting order: pointer input to the UI (below), focus changes to the scene's
// components (OnApplicationFocus) and then the listeners, everything else to the listeners.
//
// Raycast: the topmost hit is the last drawn (draw order is hierarchy order) active object
// with an enabled Image or Text whose raycastTarget is on and whose rect holds the point;
// subtrees under a canvas group that does not block raycasts are skipped. The receiver of an
// event is the nearest ancestor-or-self of the hit with an enabled handler of that kind; a
// Selectable receiver that is not interactable (itself or through a canvas group) swallows it.
//
// Per pointer: Down → OnPointerDown on the press target; Move while held → OnDrag on the drag
// target found at the press; Up → OnPointerUp on the up target found at the press, then
// OnPointerClick if the pointer is released over the click target it went down on. Targets destroyed in between are
// noticed and skipped.
class EventSystem {
public:
    // Pointers held down at once; a press beyond them is ignored. No screen has so many
    // fingers, and without a bound a stream of presses never lifted would grow the list.
    static constexpr std::size_t kMaxHeldPointers = 32;

    EventSystem();

    void PostPointer(const PointerInput& input);
    void Post(const InputEvent& input);
    // Handles everything posted since the last call, in order.
    void ProcessPending(Scene& scene);
    // Sees each input as it is handled, before its handlers run (a replay recorder); null for
    // none.
    void SetInputObserver(std::function<void(const InputEvent&)> observer) { m_observer = std::move(observer); }

    // The topmost raycast target under a screen point, or none.
    static GameObject* Raycast(Scene& scene, Vector2 screen);
    bool isPointerHeld(int pointerId) const;
    bool hasPending() const { return !m_pending.empty(); }

    // Listeners are not owned; one removed while input is being handled is told nothing more.
    void AddListener(IInputListener* listener);
    void RemoveListener(IInputListener* listener);

private:
    struct PointerState {
        int pointerId = 0;
        bool held = false;
        Vector2 pressPosition;
        Vector2 lastPosition;
        Component* press = nullptr;
        Component* drag = nullptr;
        Component* up = nullptr;
        Component* click = nullptr;
    };

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    void HandlePointer(Scene& scene, const PointerInput& input);
    // The index of the held pointer `pointerId` in m_pointers, or kNone.
    std::size_t Held(int pointerId) const;
    void Down(Scene& scene, PointerState& state, Vector2 position);
    void Move(Scene& scene, PointerState& state, Vector2 position);
    void Up(Scene& scene, PointerState& state, Vector2 position);
    PointerEventData EventFor(const PointerState& state, Vector2 position) const;

    void Tell(const InputEvent& input);

    std::vector<InputEvent> m_pending;
    std::vector<InputEvent> m_processing;
    std::vector<IInputListener*> m_listeners;
    std::vector<PointerState> m_pointers;  // the pointers held now, at most kMaxHeldPointers
    std::function<void(const InputEvent&)> m_observer;
};

}  // namespace engine
