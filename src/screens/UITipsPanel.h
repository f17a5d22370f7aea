#pragma once
#include "core/UnlockInfo.h"
#include "screens/UIBasePanel.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace blockshot {

class CBaseEvent;
class SuitUnit;

// Tells how a locked suit is unlocked. For suits unlocked by rewarded videos it lets the
// player watch them one at a time: each video watched to its reward counts one, and reaching
// the goal unlocks the suit and refreshes its cell on the suit screen at once.
//
// The suit screen fills m_unlockInfo and m_suitUnit before it shows this screen.
class UITipsPanel : public UIBasePanel {
public:
    // What a finished video is for.
    // (The initial value is spelled Null: NULL is taken by the C library's macro.)
    enum class ADSWatchType { Null = 0, AddItem = 1 };

    static UITipsPanel* Instance() { return s_instance; }
    inline static UnlockInfo m_unlockInfo;
    inline static SuitUnit* m_suitUnit = nullptr;

    void OnInit() override;
    // Icon, caption, progress and the video button, from m_unlockInfo.
    void SetUI();
    void CallbackOnAdsWatchOK(const CBaseEvent& evt);
    // Counts one watched video towards the suit's goal.
    void ADAddItem();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnCloseClick();
    void OnAdClick();
    // Title, video marker and button label: the suit still locked, or unlocked by its last video.
    void ShowLockState(bool unlocked, bool withVideoButton);

    inline static UITipsPanel* s_instance = nullptr;
    engine::RectTransform* m_rectIcon = nullptr;
    engine::Image* m_icon = nullptr;
    engine::Text* m_type = nullptr;
    engine::Text* m_data = nullptr;
    engine::Button* m_btnClose = nullptr;
    engine::Button* m_btnAD = nullptr;
    engine::GameObject* m_objAds = nullptr;
    engine::Text* m_title = nullptr;
    engine::Text* m_btnADLabel = nullptr;
    ADSWatchType m_WatchADSType = ADSWatchType::Null;
};

}  // namespace blockshot
