#include "screens/UIEndPanel.h"

#include <algorithm>

#include "ads/ADS.h"
#include "core/GameDataManager.h"
#include "events/CEventListenerDelegate.h"
#include "events/EVENT_ZAMO.h"
#include "events/EventManagerTable.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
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
    if (engine::GameObject* card = root.Find("Panel")) {
        m_card = &card->transform();
        m_cardPlace = m_card->anchoredPosition();
    }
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
    FitCard();
}

void UIEndPanel::FitCard() {
    if (!m_card) return;
    // Design units: the run's score plate is 150 tall with the card 20 below it at 9:16; the
    // ship sits at 260 and its explosion needs the 210 above that.
    constexpr float kBandTop = 170.0f;
    constexpr float kBandBottom = 470.0f;
    const float unit = scene().canvasScale();
    const float screenHeight = scene().screenSize().y;
    const float top = screenHeight - kBandTop * unit;
    const float bottom = kBandBottom * unit;
    const float cardHeight = m_card->size().y;
    m_card->SetLocalScale({1.0f, 1.0f, 1.0f});
    m_card->SetAnchoredPosition(m_cardPlace);
    // Half a pixel of slack: at exactly 9:16 the designed card meets the band's top.
    const float designedTop = screenHeight * 0.5f + m_cardPlace.y + cardHeight * 0.5f;
    if (designedTop <= top + 0.5f || cardHeight <= 0.0f || top <= bottom) return;
    const float scale = std::min(1.0f, (top - bottom) / cardHeight);
    m_card->SetLocalScale({scale, scale, 1.0f});
    m_card->SetAnchoredPosition({m_cardPlace.x, top - cardHeight * scale * 0.5f - screenHeight * 0.5f});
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
