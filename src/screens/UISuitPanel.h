#pragma once
#include <vector>

#include "screens/UIBasePanel.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class Toggle;
}  // namespace engine

namespace blockshot {

struct SuitData;
class SuitUnit;

// Lists every suit as a cell on two pages, shooter suits and bullet suits, switched by two
// toggles. Tapping an unlocked suit wears it (and takes it off the other suits of its kind);
// tapping a locked one opens the unlock tips. The Christmas suits "401" and "402" are listed
// only once the game has been started inside a Christmas window. Closing saves.
class UISuitPanel : public UIBasePanel {
public:
    static constexpr int kCellPoolKey = 1005;  // shared with the attribute screen's rows

    void OnInit() override;
    // Opens the shooter page.
    void SetSuit();
    // Takes the worn mark off every other suit of the same kind as `_suitData`.
    void UpdateSuit(const SuitData& _suitData);

    const std::vector<SuitUnit*>& suitUnits() const { return m_suitUnits; }

protected:
    void OnEnable() override;
    void Start() override;

private:
    void BuildCells();
    void OnShooterToggle();
    void OnWeaponToggle();
    void OnCloseClick();
    void ShowShooterPage();
    static void ScrollToTop(engine::RectTransform* list);

    engine::Button* m_btnClose = nullptr;
    engine::Toggle* m_toggleShooter = nullptr;
    engine::Toggle* m_toggleWeapon = nullptr;
    engine::CanvasGroup* m_canvasGroupShooter = nullptr;
    engine::CanvasGroup* m_canvasGroupWeapon = nullptr;
    engine::GameObject* m_transShooter = nullptr;  // set when the cells are built
    engine::GameObject* m_transWeapon = nullptr;
    engine::RectTransform* m_rectScrollPanel1 = nullptr;
    engine::RectTransform* m_rectScrollPanel2 = nullptr;
    std::vector<SuitUnit*> m_suitUnits;
};

}  // namespace blockshot
