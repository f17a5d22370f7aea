#pragma once
#include <vector>

namespace engine {
class Button;
class GameObject;
class Scene;
}  // namespace engine

namespace blockshot {

// Which button of the screen on top the keys point at (Up, Down, Tab, the d-pad), shown by a
// light plate over it. The focus belongs to one screen: when another comes on top, or the
// button goes or greys out, nothing is focused until the keys move again.
class ButtonFocus {
public:
    // Steps through the interactable buttons under `screen`, in the order they are drawn;
    // the first step from nothing lands on the first (forward) or the last (back).
    void Step(engine::Scene& scene, engine::GameObject* screen, int direction);
    // The focused button if it is still one of `screen`'s live buttons, else none (and the
    // plate is hidden).
    engine::Button* Focused(engine::GameObject* screen);
    void Clear();
    bool active() const { return m_button != nullptr; }

private:
    void Collect(engine::GameObject& screen);
    void ShowPlate(engine::Scene& scene);

    engine::GameObject* m_screen = nullptr;
    engine::Button* m_button = nullptr;
    engine::GameObject* m_plate = nullptr;
    std::vector<engine::Button*> m_buttons;  // reused
};

}  // namespace blockshot
