#pragma once
#include "platform/scene/Component.h"

namespace blockshot {

class PauseOverlay;

// The pause for fingers, which have no Esc: a small button in the play field's top-left
// corner, on the score plate (the rows slide out from under the plate, and a thumb steering
// at the bottom never reaches it), shown only while a run is played. A tap opens the pause
// overlay, whose backdrop and buttons take taps as they take clicks. The plate's best score
// moves over to make room.
//
// The play field is made on its first show: the button is added to it then.
class TouchPause : public engine::Component {
public:
    static constexpr const char* kButtonPath = "UIGamePanel/Hud/Pause";

    static TouchPause& Attach(engine::GameObject& host, PauseOverlay& overlay);

protected:
    void Update() override;

private:
    void AddToPlayField();

    PauseOverlay* m_overlay = nullptr;
    engine::GameObject* m_button = nullptr;
};

}  // namespace blockshot
