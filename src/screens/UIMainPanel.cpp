/*
 * Finds the menu's logos and buttons when the screen is created, chooses one logo at Start, and on
 * a tap opens another screen, first resetting the run's state if that is the game screen. A logo
 * or button that isn't found is skipped. The click handlers use the shared managers without a null
 * check, so those must exist before a tap.
 */
#include "screens/UIMainPanel.h"

#include "core/GameDataManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Clock.h"
#include "platform/ui/Button.h"
#include "screens/ButtonSound.h"
#include "screens/UIPanelManager.h"

namespace blockshot {

namespace {
engine::Button* FindButton(engine::GameObject& root, std::string_view path) {
    engine::GameObject* node = root.Find(path);
    return node ? node->GetComponent<engine::Button>() : nullptr;
}
}  // namespace

void UIMainPanel::OnInit() {
    s_instance = this;
    id = EUiId::ID_MainPanel;
    // The manager reads this when it shows the menu: every shown screen outside the keep-above
    // layer is hidden first.
    showMode = EUIShowMode::hideAllOutAbove;
    engine::GameObject& root = gameObject();
    m_objLogo = root.Find("Logo");
    m_objChristmasLogo = root.Find("Christmas");
    m_btnGame = FindButton(root, "Game");
    m_btnSuit = FindButton(root, "Suit");
    m_btnAttribute = FindButton(root, "Attribute");
    if (m_btnGame) m_btnGame->onClick.AddListener([this] { OnGameClick(); });
    if (m_btnSuit) m_btnSuit->onClick.AddListener([this] { OnSuitClick(); });
    if (m_btnAttribute) m_btnAttribute->onClick.AddListener([this] { OnAttributeClick(); });
}

void UIMainPanel::Start() {
    // Once per launch: the screen lives until the game ends.
    const bool christmas = GameDataManager::Instance() && GameDataManager::Instance()->m_bIsChristmas;
    engine::GameObject* show = christmas ? m_objChristmasLogo : m_objLogo;
    engine::GameObject* hide = christmas ? m_objLogo : m_objChristmasLogo;
    if (show) show->SetActive(true);
    if (hide) hide->SetActive(false);
}

void UIMainPanel::OnGameClick() {
    GameDataManager& data = *GameDataManager::Instance();
    // showUI calls the game screen's show before it returns, so the run's state has to be set by
    // then. The clock reading marks the start of this run.
    data.m_bIsMovement = true;
    data.m_bRunOpen = true;
    data.m_fGameTime = clock().time();
    data.m_iGameCount = 0;
    data.m_fEnemyOrItemSpeed = GameDataManager::m_fBaseEnemySpeed;
    PlayButtonSound();
    UIPanelManager::Instance()->showUI(EUiId::ID_GamePanel);
}

void UIMainPanel::OnSuitClick() {
    PlayButtonSound();
    UIPanelManager::Instance()->showUI(EUiId::ID_SuitPanel);
}

void UIMainPanel::OnAttributeClick() {
    PlayButtonSound();
    UIPanelManager::Instance()->showUI(EUiId::ID_AttributePanel);
}

void UIMainPanel::OnDestroy() {
    // Cleared only if it still points here, so destroying an older instance leaves a newer one's
    // pointer alone.
    if (s_instance == this) s_instance = nullptr;
}

}  // namespace blockshot
