#pragma once
#include <vector>

#include "platform/ui/PointerEvents.h"

namespace engine {

class Component;
class GameObject;
class Scene;

// Routes pointer input to the UI.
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
    EventSystem();

    void PostPointer(const PointerInput& input);
    // Handles everything posted since the last call, in order.
    void ProcessPending(Scene& scene);

    // The topmost raycast target under a screen point, or none.
    static GameObject* Raycast(Scene& scene, Vector2 screen);
    bool isPointerHeld(int pointerId) const;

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

    PointerState& StateFor(int pointerId);
    void Down(Scene& scene, PointerState& state, Vector2 position);
    void Move(Scene& scene, PointerState& state, Vector2 position);
    void Up(Scene& scene, PointerState& state, Vector2 position);
    PointerEventData EventFor(const PointerState& state, Vector2 position) const;

    std::vector<PointerInput> m_pending;
    std::vector<PointerInput> m_processing;
    std::vector<PointerState> m_pointers;
};

}  // namespace engine
