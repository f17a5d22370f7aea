#pragma once
#include "platform/scene/Component.h"

namespace engine {
class Text;
}

namespace blockshot {

class DesktopShell;

// What the desktop adds to the main screen: a Quit button at the top left, the mouse
// setting under it ("MOUSE: DRAG" or "MOUSE: FOLLOW", refreshed each time the screen shows)
// and VOLUME on the same row under SETTINGS.
class MainScreenExtras : public engine::Component {
public:
    // Adds the extras to the main screen's object.
    static MainScreenExtras& Attach(engine::GameObject& mainScreen, DesktopShell& shell);

    void Refresh();
    void ToggleFollowMouse();

protected:
    void OnEnable() override;

private:
    DesktopShell* m_shell = nullptr;
    engine::Text* m_mouse = nullptr;
};

}  // namespace blockshot
