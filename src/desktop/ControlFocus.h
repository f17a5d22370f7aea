#pragma once
#include <vector>

#include "desktop/FocusRing.h"
#include "platform/scene/Math.h"

namespace engine {
class GameObject;
class Scene;
class Selectable;
}  // namespace engine

namespace blockshot {

// Which control of the screen on top the keys point at (buttons, switches, the settings
// list), shown by a ring around it. The focus belongs to one screen: when another comes on
// top, or the control goes or greys out, nothing is focused until the keys move again.
//
// Tab and Shift+Tab go through the screen's controls in reading order: rows from the top,
// each row from the left. The arrows go to the nearest control that way, first among those
// in line with the focused one (on its row, or in its column), so a grid of suits is crossed
// in two dimensions; where there is none, they go on in reading order.
class ControlFocus {
public:
    ControlFocus() = default;
    ControlFocus(const ControlFocus&) = delete;
    ControlFocus& operator=(const ControlFocus&) = delete;
    ~ControlFocus();

    // The next (direction 1) or previous (-1) control in reading order, round at the ends;
    // the first step from nothing lands on the first (forward) or the last (back).
    void Step(engine::GameObject* screen, int direction);
    // The nearest control in the direction (dx, dy), y up; from nothing, as Step.
    void Move(engine::GameObject* screen, int dx, int dy);
    // Points at `control` of `screen`.
    void Focus(engine::GameObject* screen, engine::Selectable& control);
    // The focused control if it is still one of `screen`'s live controls, else none (and the
    // ring is hidden). Keeps the ring on the control as it moves.
    engine::Selectable* Focused(engine::GameObject* screen);
    // Presses the focused control as a click would; false when nothing is focused.
    bool Press(engine::GameObject* screen);
    void Clear();
    bool active() const { return m_control != nullptr; }
    // Where the keys last pointed, not checked again: to compare with a screen that comes
    // back, never to use before Focus has found it among that screen's controls.
    engine::GameObject* lastScreen() const { return m_screen; }
    engine::Selectable* lastControl() const { return m_control; }

    // The ring's object went with the screen it was on, and so did the focused control.
    void PlateGone() {
        m_plate = nullptr;
        m_screen = nullptr;
        m_control = nullptr;
    }

private:
    struct Entry {
        engine::Selectable* control;
        engine::Vector2 centre;
        engine::Vector2 halfSize;
    };

    // The screen's controls that take a click now, in reading order when `sorted`.
    void Collect(engine::GameObject& screen, bool sorted);
    int IndexOf(const engine::Selectable* control) const;
    void Land(engine::GameObject& screen, int index);
    void ShowRing(engine::GameObject& screen);

    engine::GameObject* m_screen = nullptr;
    engine::Selectable* m_control = nullptr;
    engine::GameObject* m_plate = nullptr;
    FocusRing m_ring;
    std::vector<engine::Selectable*> m_found;  // reused
    std::vector<Entry> m_entries;              // reused
};

}  // namespace blockshot
