#pragma once
#include "desktop/ControlFocus.h"
#include "desktop/ShipDrag.h"
#include "platform/scene/Component.h"
#include "platform/ui/InputEvent.h"

namespace engine {
class Dropdown;
class GameObject;
class LocalRewardedVideoService;
class Selectable;
}  // namespace engine

namespace blockshot {

class DesktopShell;
class MainScreenExtras;
class PauseOverlay;
class QuitDialog;

// Keys and game controllers as a desktop player expects them, turned into what the game's
// own buttons and drag already do. The keys are the player's to rebind (KeyBindings, kept in
// settings.json); by default, with the controller's fixed buttons in brackets:
//   Left/Right, A/D [d-pad, left stick]  move the ship at a steady speed (through the drag);
//                                        outside a run, point at the nearest control that way
//   Up, Down [d-pad]                     point at the nearest control above or below
//   Tab, Shift+Tab                       point at the screen's controls in reading order
//   Enter, Space [A]                     press the control pointed at, else the main one
//   Esc [B]                              back: close the dialog, list or panel on top, pause
//                                        a run, or ask whether to quit on the main screen
//   P [Start]                            pause or resume a run
//   M                                    sound on or off (the settings list's switch, saved)
//   F11                                  fullscreen or back (the window does it)
//   F12                                  a screenshot, and a notice saying where it went
// While a rewarded video shows, Back, Confirm and the pointing keys act on the video alone:
// Back is its close button, Confirm presses what is pointed at there, else closes a video
// whose reward is earned; the screen beneath never hears them.
// Losing focus pauses a run too; with "follow the mouse" on, the ship goes where the mouse
// points during a run.
class DesktopControls : public engine::Component, public engine::IInputListener {
public:
    // Pixels per second at a 1080-pixel-wide screen, scaled with the screen's width.
    static constexpr float kShipSpeed = 1000.0f;

    void Bind(DesktopShell& shell, PauseOverlay& pause, QuitDialog& quit, engine::LocalRewardedVideoService& video);
    void OnInput(const engine::InputEvent& event) override;

    bool RunInProgress() const;
    bool paused() const;
    // The control the keys point at now, or none.
    engine::Selectable* FocusedControl() { return m_focus.Focused(Context()); }

    void Back();
    void Confirm();
    void TogglePause();
    void ToggleMute();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnKey(int key, bool down);
    void OnButton(int button, bool down);
    void OnStick(float x);
    void Follow(float x);
    engine::GameObject* Screen(int id) const;
    // The rewarded video's overlay while one shows, else none.
    engine::GameObject* Video() const;
    // The screen the player deals with now (dialog, pause, panel or menu), or none in a run.
    engine::GameObject* Context() const;
    // The settings list of the main screen while it is open, else none.
    engine::Dropdown* OpenSettingsList() const;
    // An arrow or d-pad direction outside a run.
    void Point(int dx, int dy);
    // A card that opened over a screen or another card (the name card over a daily try's
    // end, or over the settings list) and closed again hands the keys back to the control
    // they pressed to open it.
    void FollowTopCard();

    DesktopShell* m_shell = nullptr;
    PauseOverlay* m_pause = nullptr;
    QuitDialog* m_quit = nullptr;
    engine::LocalRewardedVideoService* m_video = nullptr;
    MainScreenExtras* m_extras = nullptr;
    ShipDrag m_drag;
    ControlFocus m_focus;
    bool m_shift = false;
    bool m_keyLeft = false;
    bool m_keyRight = false;
    bool m_padLeft = false;
    bool m_padRight = false;
    int m_stick = 0;  // -1, 0 or 1
    engine::GameObject* m_topCard = nullptr;  // the shell's top card as last seen
    // The screen beneath the top card and what the keys pointed at on it; compared, and used
    // only once that screen is the keys' again (and so alive).
    engine::GameObject* m_screenBeneath = nullptr;
    engine::Selectable* m_focusBeneath = nullptr;
};

}  // namespace blockshot
