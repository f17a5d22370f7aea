/*
 * Shows what a locked suit asks for and counts rewarded videos towards it. Each time the screen is
 * enabled, SetUI redraws it from the static m_unlockInfo, which the opener must have filled by
 * then. A tap on the video button starts a video, and its success comes back later as the
 * ON_WatchAdsOK event. CallbackOnAdsWatchOK then hands over to ADAddItem, which raises the
 * progress, redraws, and updates the suit's data and its cell.
 */
#include "screens/UITipsPanel.h"

#include <string>

#include "ads/ADS.h"
#include "core/GameDataManager.h"
#include "events/CEventListenerDelegate.h"
#include "events/EVENT_ZAMO.h"
#include "events/EventManagerTable.h"
#include "platform/device/Device.h"
#include "platform/scene/Scene.h"
#include "platform/text/FloatChars.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/ButtonSound.h"
#include "screens/ScreenLookup.h"
#include "screens/SuitUnit.h"
#include "screens/UIPanelManager.h"
#include "screens/UtilUI.h"

namespace blockshot {

namespace {
// The shortest general form of a float: 1 -> "1", 2.5 -> "2.5".
void AppendShortest(std::string& out, float value) {
    char buffer[engine::kFloatCharsBuffer];
    // ToCharsShortest returns the end of what it wrote, so the two pointers bound the text and no
    // terminator is needed.
    out.append(buffer, engine::ToCharsShortest(buffer, buffer + sizeof buffer, value));
}

// "{0}/{1}" filled with the progress and the goal.
std::string VideoProgressText(float progress, float goal) {
    // A progress of 1 towards a goal of 3 gives "1/3".
    std::string text;
    AppendShortest(text, progress);
    text += '/';
    AppendShortest(text, goal);
    return text;
}
}  // namespace

void UITipsPanel::OnInit() {
    s_instance = this;
    id = EUiId::ID_TipsPanel;
    showMode = EUIShowMode::doNothing;
    engine::GameObject& root = gameObject();
    m_rectIcon = FindComponentAt<engine::RectTransform>(root, "Panel/Icon/icon");
    m_icon = FindComponentAt<engine::Image>(root, "Panel/Icon/icon");
    m_type = FindComponentAt<engine::Text>(root, "Panel/Caption");
    m_data = FindComponentAt<engine::Text>(root, "Panel/Data");
    m_btnClose = FindComponentAt<engine::Button>(root, "Panel/Close");
    m_btnAD = FindComponentAt<engine::Button>(root, "Panel/Button");
    m_objAds = root.Find("Panel/Button/Ads");
    m_title = FindComponentAt<engine::Text>(root, "Panel/Title");
    m_btnADLabel = FindComponentAt<engine::Text>(root, "Panel/Button/Label");
    EventManagerTable::Game_EventManager.AddEventListener(
        ON_WatchAdsOK, CEventListenerDelegate::Bind<&UITipsPanel::CallbackOnAdsWatchOK>(*this));
    if (m_btnClose) m_btnClose->onClick.AddListener([this] { OnCloseClick(); });
    if (m_btnAD) m_btnAD->onClick.AddListener([this] { OnAdClick(); });
}

void UITipsPanel::OnDestroy() {
    // Bound from the same method and object as in OnInit, so that it names the same listener. Left
    // registered, it would be called on a destroyed screen.
    EventManagerTable::Game_EventManager.RemoveEventListener(
        ON_WatchAdsOK, CEventListenerDelegate::Bind<&UITipsPanel::CallbackOnAdsWatchOK>(*this));
    if (s_instance == this) s_instance = nullptr;
    // The hand-over outlives no game: the cell it names goes with this scene.
    m_suitUnit = nullptr;
    m_unlockInfo = UnlockInfo{};
}

void UITipsPanel::OnEnable() { SetUI(); }

void UITipsPanel::SetUI() {
    // Undoes a disabling left by OnAdClick or ADAddItem for an earlier suit; the advertising case
    // below sets it again by whether a video is ready.
    if (m_btnAD) m_btnAD->SetInteractable(true);
    if (m_rectIcon) m_rectIcon->SetSize(m_unlockInfo.size);
    if (m_icon) UtilUI::ShowIcon(*m_icon, m_unlockInfo.icon);
    switch (m_unlockInfo.type) {
        case UnlockType::score: {
            if (m_type) m_type->SetText("Cumulative Score");
            if (m_data) {
                std::string text = GameDataManager::StringSimple(m_unlockInfo.progress);
                text += '/';
                text += GameDataManager::StringSimple(m_unlockInfo.data);
                m_data->SetText(std::move(text));
            }
            if (m_btnAD) m_btnAD->gameObject().SetActive(false);
            // The video button was just hidden, so only the title needs writing.
            ShowLockState(false, false);
            break;
        }
        case UnlockType::advertising:
            if (m_type) m_type->SetText("Watch ads");
            if (m_data) m_data->SetText(VideoProgressText(m_unlockInfo.progress, m_unlockInfo.data));
            if (m_btnAD) m_btnAD->gameObject().SetActive(true);
            if (m_objAds) m_objAds->SetActive(true);
            if (m_btnAD) m_btnAD->SetInteractable(ADS::m_bIsRewardADSReady);
            // With a goal of 3, progress 2 shows LOCKED and WATCH, while progress 3 shows UNLOCKED
            // and OWNED and turns the video marker off again.
            ShowLockState(m_unlockInfo.data <= m_unlockInfo.progress, true);
            break;
        case UnlockType::christmas:
            // Only the icon changes; the rest keeps what the last opening showed.
            ShowLockState(false, false);
            break;
    }
}

void UITipsPanel::ShowLockState(bool unlocked, bool withVideoButton) {
    if (m_title) m_title->SetText(unlocked ? "UNLOCKED" : "LOCKED");
    if (!withVideoButton) return;
    // The last video reached the goal: the button stays as a badge of it, not an offer of
    // another video (the unlock itself turns it off).
    if (m_objAds) m_objAds->SetActive(!unlocked);
    if (m_btnADLabel) m_btnADLabel->SetText(unlocked ? "OWNED" : "WATCH");
}

void UITipsPanel::OnCloseClick() {
    PlayButtonSound();
    UIPanelManager::Instance()->hideUI(EUiId::ID_TipsPanel);
}

void UITipsPanel::OnAdClick() {
    PlayButtonSound();
    // In the christmas case the button may still be visible from the last opening; a tap then only
    // plays the sound.
    if (m_unlockInfo.type != UnlockType::advertising) return;
    // Checked again because readiness may have changed since SetUI last read it. If no video is
    // ready, the button stays disabled until the next SetUI.
    if (!ADS::m_bIsRewardADSReady) {
        if (m_btnAD) m_btnAD->SetInteractable(false);
        return;
    }
    ADS::ShowRewardedAds();
    m_WatchADSType = ADSWatchType::AddItem;
}

void UITipsPanel::CallbackOnAdsWatchOK(const CBaseEvent& /*evt*/) {
    // The listener stays registered while the screen is hidden, so a video watched for another
    // screen arrives here too and must not count towards this suit.
    if (!gameObject().activeInHierarchy()) return;
    if (m_WatchADSType == ADSWatchType::AddItem) {
        // Stays AddItem: every later video on this screen counts too.
        ADAddItem();
        return;
    }
    if (engine::Device* device = scene().services().device) device->Log("CallbackOnAdsWatchOK return NULL");
}

void UITipsPanel::ADAddItem() {
    m_unlockInfo.progress += 1.0f;
    SetUI();
    // The suit's data is brought up to date before its cell, so that SetBtn does not run against
    // the old progress.
    GameDataManager::Instance()->UpdateSuitData(m_unlockInfo);
    if (m_suitUnit) m_suitUnit->SetBtn();
    // SetUI enables the button whenever another video is ready, even at the goal, so it is turned
    // off after that call. With a goal of 3, this happens when the third video takes progress from
    // 2 to 3.
    if (m_unlockInfo.data <= m_unlockInfo.progress && m_btnAD) m_btnAD->SetInteractable(false);
}

}  // namespace blockshot
