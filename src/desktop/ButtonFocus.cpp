#include "desktop/ButtonFocus.h"

#include <algorithm>

#include "desktop/DialogLook.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace blockshot {

namespace {
constexpr engine::Color kPlate{1.0f, 1.0f, 1.0f, 0.3f};
}  // namespace

void ButtonFocus::Collect(engine::GameObject& screen) {
    m_buttons.clear();
    screen.GetComponentsInChildren<engine::Button>(m_buttons, false);
    // A button on the screen's own object is its backdrop (click anywhere), not a choice.
    m_buttons.erase(std::remove_if(m_buttons.begin(), m_buttons.end(),
                                   [&screen](engine::Button* b) { return &b->gameObject() == &screen || !b->IsInteractable(); }),
                    m_buttons.end());
}

void ButtonFocus::Step(engine::Scene& scene, engine::GameObject* screen, int direction) {
    if (!screen) {
        Clear();
        return;
    }
    Collect(*screen);
    if (m_buttons.empty()) {
        Clear();
        return;
    }
    const auto at = std::find(m_buttons.begin(), m_buttons.end(), m_button);
    const int count = static_cast<int>(m_buttons.size());
    int index = direction > 0 ? 0 : count - 1;
    if (screen == m_screen && at != m_buttons.end()) index = (static_cast<int>(at - m_buttons.begin()) + direction + count) % count;
    m_screen = screen;
    m_button = m_buttons[static_cast<std::size_t>(index)];
    ShowPlate(scene);
}

engine::Button* ButtonFocus::Focused(engine::GameObject* screen) {
    if (!m_button || screen != m_screen || !screen) {
        Clear();
        return nullptr;
    }
    Collect(*screen);
    if (std::find(m_buttons.begin(), m_buttons.end(), m_button) == m_buttons.end()) {
        Clear();
        return nullptr;
    }
    return m_button;
}

void ButtonFocus::Clear() {
    m_screen = nullptr;
    m_button = nullptr;
    if (m_plate) m_plate->SetActive(false);
}

void ButtonFocus::ShowPlate(engine::Scene& scene) {
    if (!m_plate) {
        auto plate = scene.CreateDetached("FocusPlate");
        engine::Image& image = plate->AddComponent<engine::Image>();
        image.SetColor(kPlate);
        image.SetRaycastTarget(false);
        m_plate = &scene.Adopt(std::move(plate));
    }
    engine::Vector2 corners[4];
    m_button->transform().WorldCorners(corners);
    engine::RectTransform& rect = m_plate->transform();
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetAnchoredPosition(corners[0]);
    rect.SetSizeDelta(corners[2] - corners[0]);
    DialogLook::BringToFront(scene, *m_plate);
    m_plate->SetActive(true);
}

}  // namespace blockshot
