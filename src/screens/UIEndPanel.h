#pragma once
#include "platform/scene/Math.h"
#include "screens/UIBasePanel.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace blockshot {

class CBaseEvent;

// Closes a run: shows its score over the frozen field and either banks it at once ("Panel/Main")
// or, after a rewarded video watched to its reward ("Panel/AD"), doubles it and banks it by
// itself 0.7 s later.
//
// The video outcome listeners stay registered while the screen is hidden (a video may be shown
// for the tips screen), so both check that this screen is the one on show.
class UIEndPanel : public UIBasePanel {
public:
    static constexpr float kBackToMainDelay = 0.7f;

    void OnInit() override;

    void CallbackOnAdsWatchOK(const CBaseEvent& evt);
    void CallbackOnAdsWatchFail(const CBaseEvent& evt);
    // Banks the run's score into both totals, saves, clears the field and shows the main screen.
    void BackToMainPage();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnMainClick();
    void OnAdClick();
    void ShowScore();
    // On screens shorter than 9:16 the card as drawn there runs over the score plate and off
    // the top; there it is shrunk into the band between the plate and the ship's place, so the
    // title shows and the ship's explosion stays in sight. Taller screens keep it as designed.
    void FitCard();

    engine::Text* m_score = nullptr;
    engine::Button* m_btnMain = nullptr;
    engine::Button* m_btnAd = nullptr;
    engine::RectTransform* m_card = nullptr;
    engine::Vector2 m_cardPlace{};  // the card's designed anchored position
};

}  // namespace blockshot
