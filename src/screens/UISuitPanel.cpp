/*
 * Builds one pooled cell for each suit at Start, sorts the cells onto two overlapping pages, and
 * switches pages through their canvas groups instead of activating objects. OnInit only finds
 * nodes and adds listeners. m_transWeapon stays null until BuildCells, which is how OnEnable tells
 * the first show from later ones. The cells point into GameDataManager's suit list, so a worn mark
 * cleared here changes the game's data directly, and closing the screen saves it.
 */
#include "screens/UISuitPanel.h"

#include <string_view>

#include "core/GameDataManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"
#include "pool/PoolManager.h"
#include "screens/ButtonSound.h"
#include "screens/ScreenLookup.h"
#include "screens/SuitUnit.h"
#include "screens/UIPanelManager.h"

namespace blockshot {

namespace {
constexpr const char* kShooterListPath = "Panel/Scroll1/Panel";
constexpr const char* kWeaponListPath = "Panel/Scroll2/Panel";

bool IsChristmasSuit(std::string_view name) { return name == "401" || name == "402"; }
}  // namespace

void UISuitPanel::OnInit() {
    id = EUiId::ID_SuitPanel;
    // Opening this screen hides no other, so the one it was opened from is still shown when it
    // closes.
    showMode = EUIShowMode::doNothing;
    engine::GameObject& root = gameObject();
    m_btnClose = FindComponentAt<engine::Button>(root, "Panel/Close");
    m_toggleShooter = FindComponentAt<engine::Toggle>(root, "Panel/Paging/Shooter");
    m_toggleWeapon = FindComponentAt<engine::Toggle>(root, "Panel/Paging/Weapon");
    m_canvasGroupShooter = FindComponentAt<engine::CanvasGroup>(root, "Panel/Scroll1");
    m_canvasGroupWeapon = FindComponentAt<engine::CanvasGroup>(root, "Panel/Scroll2");
    m_rectScrollPanel1 = FindComponentAt<engine::RectTransform>(root, kShooterListPath);
    m_rectScrollPanel2 = FindComponentAt<engine::RectTransform>(root, kWeaponListPath);
    if (m_btnClose) m_btnClose->onClick.AddListener([this] { OnCloseClick(); });
    // Both run on every change, on or off; the new value is not needed.
    if (m_toggleShooter) m_toggleShooter->onValueChanged.AddListener([this](bool) { OnShooterToggle(); });
    if (m_toggleWeapon) m_toggleWeapon->onValueChanged.AddListener([this](bool) { OnWeaponToggle(); });
}

void UISuitPanel::OnEnable() {
    // The first show is handled by the cell building in Start.
    if (m_transWeapon) SetSuit();
}

void UISuitPanel::Start() { BuildCells(); }

void UISuitPanel::BuildCells() {
    engine::GameObject& root = gameObject();
    m_transShooter = root.Find(kShooterListPath);
    m_transWeapon = root.Find(kWeaponListPath);
    GameDataManager& data = *GameDataManager::Instance();
    PoolManager* pool = PoolManager::Instacne();
    if (pool && m_transShooter && m_transWeapon) {
        for (SuitData& suit : data.m_listSuitData) {
            engine::GameObject* cell = pool->GetGameObject(kCellPoolKey, data.m_pfbSuit);
            if (!cell) continue;
            // The cell holds the address of the list's element, not a copy, so m_listSuitData must
            // not reallocate or reorder while the cells are in use.
            if (SuitUnit* unit = cell->GetComponentInChildren<SuitUnit>(true)) unit->m_suitData = &suit;
            // Suits of type equip go to the shooter page; those of any other type go to the weapon
            // page.
            cell->SetParent(suit.type == SuitType::equip ? m_transShooter : m_transWeapon, true);
        }
    }
    // Gathered before the Christmas cells are switched off below, so those stay in m_suitUnits and
    // UpdateSuit still reaches them.
    m_suitUnits.clear();
    root.GetComponentsInChildren<SuitUnit>(m_suitUnits, false);
    // This flag sits in the player data; the menu's logo goes by a separate m_bIsChristmas on the
    // manager itself.
    if (!data.m_playerData.m_bIsChristmas) {
        for (SuitUnit* unit : m_suitUnits) {
            if (unit->m_suitData && IsChristmasSuit(unit->m_suitData->name)) unit->gameObject().SetActive(false);
        }
    }
    SetSuit();
}

void UISuitPanel::SetSuit() {
    if (m_toggleShooter) m_toggleShooter->SetIsOn(true);
    if (m_toggleWeapon) m_toggleWeapon->SetIsOn(false);
    // Comes last so that the shooter page ends up on show even if setting a toggle above runs
    // OnWeaponToggle.
    ShowShooterPage();
}

void UISuitPanel::ShowShooterPage() {
    if (m_canvasGroupShooter) {
        m_canvasGroupShooter->SetAlpha(1.0f);
        m_canvasGroupShooter->SetInteractable(true);
    }
    if (m_canvasGroupWeapon) {
        m_canvasGroupWeapon->SetAlpha(0.0f);
        m_canvasGroupWeapon->SetInteractable(false);
        // Alpha 0 only makes the page invisible. Lying above the shooter page, it would still
        // catch the touches meant for that one.
        m_canvasGroupWeapon->SetBlocksRaycasts(false);
    }
}

void UISuitPanel::OnShooterToggle() {
    PlayButtonSound();
    // Rewinds the page being left, so it is at its top when the player returns to it.
    ScrollToTop(m_rectScrollPanel2);
    ShowShooterPage();
}

void UISuitPanel::OnWeaponToggle() {
    PlayButtonSound();
    ScrollToTop(m_rectScrollPanel1);
    if (m_canvasGroupWeapon) {
        m_canvasGroupWeapon->SetAlpha(1.0f);
        m_canvasGroupWeapon->SetInteractable(true);
        m_canvasGroupWeapon->SetBlocksRaycasts(true);
    }
    // The hidden shooter page keeps its touch blocking; the bullet page lies above it.
    if (m_canvasGroupShooter) {
        m_canvasGroupShooter->SetAlpha(0.0f);
        m_canvasGroupShooter->SetInteractable(false);
    }
}

void UISuitPanel::OnCloseClick() {
    PlayButtonSound();
    ScrollToTop(m_rectScrollPanel1);
    ScrollToTop(m_rectScrollPanel2);
    UIPanelManager::Instance()->hideUI(EUiId::ID_SuitPanel);
    // UpdateSuit changes the marks in memory only; this writes them out.
    GameDataManager::Instance()->Save();
}

void UISuitPanel::UpdateSuit(const SuitData& _suitData) {
    for (SuitUnit* unit : m_suitUnits) {
        SuitData* other = unit->m_suitData;
        // Wearing one equip suit clears the mark on the other equip suits and leaves other types
        // alone. The worn suit is recognised by type and name rather than by address, so a copy of
        // its data works too.
        if (!other || other->type != _suitData.type || other->name == _suitData.name) continue;
        other->dressing = false;
        unit->SetUI();
    }
}

void UISuitPanel::ScrollToTop(engine::RectTransform* list) {
    if (!list) return;
    const engine::Vector3 at = list->localPosition();
    // Height 0 is the list's top position; x is kept so the list does not move sideways.
    list->SetLocalPosition({at.x, 0.0f, 0.0f});
}

}  // namespace blockshot
