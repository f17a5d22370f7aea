#include "screens/UIEndPanel.h"

#include "ads/ADS.h"
#include "core/GameDataManager.h"
#include "events/CEventListenerDelegate.h"
#include "events/EVENT_ZAMO.h"
#include "events/EventManagerTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/ButtonSound.h"
#include "screens/ScreenLookup.h"
#include "screens/UIPanelManager.h"

namespace blockshot {

void UIEndPanel::OnInit() {
    EventManager& bus = EventManagerTable::Game_EventManager;
    bus.AddEventListener(ON_WatchAdsOK, CEventListenerDelegate::Bind<&UIEndPanel::CallbackOnAdsWatchOK>(*this));
    bus.AddEventListener(ON_WatchAdsFail, CEventListenerDelegate::Bind<&UIEndPanel::CallbackOnAdsWatchFail>(*this));
    id = EUiId::ID_EndPanel;
    showMode = EUIShowMode::doNothing;
    engine::GameObject& root = gameObject();
    m_score = FindComponentAt<engine::Text>(root, "Panel/Score");
    m_btnMain = FindComponentAt<engine::Button>(root, "Panel/Main");
    if (m_btnMain) m_btnMain->onClick.AddListener([this] { OnMainClick(); });
    m_btnAd = FindComponentAt<engine::Button>(root, "Panel/AD");
    if (m_btnAd) m_btnAd->onClick.AddListener([this] { OnAdClick(); });
}

void UIEndPanel::OnDestroy() {
    EventManager& bus = EventManagerTable::Game_EventManager;
    bus.RemoveEventListener(ON_WatchAdsOK, CEventListenerDelegate::Bind<&UIEndPanel::CallbackOnAdsWatchOK>(*this));
    bus.RemoveEventListener(ON_WatchAdsFail, CEventListenerDelegate::Bind<&UIEndPanel::CallbackOnAdsWatchFail>(*this));
}

void UIEndPanel::OnEnable() {
    if (m_btnAd) m_btnAd->SetInteractable(true);
    ShowScore();
}

void UIEndPanel::Update() {
    // Only ever turns the button back on: a new video became ready after a failed one.
    if (ADS::m_bIsRewardADSReady && m_btnAd) m_btnAd->SetInteractable(true);
}

void UIEndPanel::OnMainClick() {
    PlayButtonSound();
    BackToMainPage();
}

void UIEndPanel::OnAdClick() {
    PlayButtonSound();
    if (ADS::m_bIsRewardADSReady) ADS::ShowRewardedAds();
}

void UIEndPanel::BackToMainPage() {
    GameDataManager::Instance()->BankRun();
    UIPanelManager::Instance()->showUI(EUiId::ID_MainPanel);
}

void UIEndPanel::CallbackOnAdsWatchOK(const CBaseEvent& /*evt*/) {
    if (!gameObject().activeInHierarchy()) return;
    GameDataManager& data = *GameDataManager::Instance();
    data.m_fCurScore = data.m_fCurScore * 2.0f;
    ShowScore();
    if (m_btnAd) m_btnAd->SetInteractable(false);
    // Not cancelled if the player banks first: the late call then banks 0 and finds the main
    // screen already shown.
    Invoke([this] { BackToMainPage(); }, kBackToMainDelay);
}

void UIEndPanel::CallbackOnAdsWatchFail(const CBaseEvent& /*evt*/) {
    if (!gameObject().activeInHierarchy() || ADS::m_bIsRewardADSReady) return;
    if (m_btnAd) m_btnAd->SetInteractable(false);
}

void UIEndPanel::ShowScore() {
    if (!m_score) return;
    const GameDataManager* data = GameDataManager::Instance();
    m_score->SetText(GameDataManager::StringSimple(data ? data->m_fCurScore : 0.0f));
}

}  // namespace blockshot
