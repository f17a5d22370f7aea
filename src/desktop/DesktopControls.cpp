#include "desktop/DesktopControls.h"

#include <SDL.h>

#include <algorithm>

#include "audio/DravikDropdown.h"
#include "core/GameDataManager.h"
#include "desktop/DesktopShell.h"
#include "desktop/MainScreenExtras.h"
#include "desktop/PauseOverlay.h"
#include "desktop/QuitDialog.h"
#include "desktop/VolumePanel.h"
#include "platform/ads/LocalRewardedVideoService.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "screens/ButtonSound.h"
#include "screens/UIPanelManager.h"

namespace blockshot {

namespace {

// The stick counts as pushed past this, and as back in the middle below the second.
constexpr float kStickPush = 0.35f;
constexpr float kStickRest = 0.25f;

// A press of the button at `path` under `screen`, as a click on it would be: only when it is
// shown and interactable.
bool Press(engine::GameObject* screen, const char* path) {
    engine::GameObject* node = screen ? screen->Find(path) : nullptr;
    engine::Button* button = node ? node->GetComponent<engine::Button>() : nullptr;
    if (!button || !node->activeInHierarchy() || !button->IsInteractable()) return false;
    button->onClick.Invoke();
    return true;
}

}  // namespace

void DesktopControls::Bind(DesktopShell& shell, PauseOverlay& pause, QuitDialog& quit, engine::LocalRewardedVideoService& video) {
    m_shell = &shell;
    m_pause = &pause;
    m_quit = &quit;
    m_video = &video;
}

engine::GameObject* DesktopControls::Video() const { return m_video ? m_video->overlay() : nullptr; }

void DesktopControls::OnEnable() {
    if (engine::EventSystem* events = scene().services().events) events->AddListener(this);
}

void DesktopControls::OnDisable() {
    if (engine::EventSystem* events = scene().services().events) events->RemoveListener(this);
}

engine::GameObject* DesktopControls::Screen(int id) const {
    UIPanelManager* screens = UIPanelManager::Instance();
    const auto uiId = static_cast<EUiId>(id);
    if (!screens || !screens->isShown(uiId)) return nullptr;
    UIBasePanel* panel = screens->getUI(uiId);
    return panel ? &panel->gameObject() : nullptr;
}

bool DesktopControls::paused() const { return m_pause && m_pause->paused(); }

bool DesktopControls::RunInProgress() const {
    const GameDataManager* data = GameDataManager::Instance();
    return data && data->m_bIsMovement && !paused() && Screen(static_cast<int>(EUiId::ID_GamePanel)) &&
           !Screen(static_cast<int>(EUiId::ID_EndPanel));
}

void DesktopControls::OnInput(const engine::InputEvent& event) {
    switch (event.kind) {
        case engine::InputKind::Key:
            if (!event.repeat) OnKey(event.code, event.down);
            break;
        case engine::InputKind::ControllerButton: OnButton(event.code, event.down); break;
        case engine::InputKind::ControllerAxis:
            if (event.code == SDL_CONTROLLER_AXIS_LEFTX) OnStick(event.value);
            break;
        case engine::InputKind::Focus:
            if (!event.down && RunInProgress()) m_pause->Pause();
            break;
        case engine::InputKind::Hover: Follow(event.pointer.position.x); break;
        case engine::InputKind::Pointer:
        case engine::InputKind::Text: break;
    }
}

void DesktopControls::OnKey(int key, bool down) {
    if (key == SDLK_LSHIFT || key == SDLK_RSHIFT) {
        m_shift = down;
        return;
    }
    if (!m_shell) return;
    // While a field takes text, a key that types is the field's: an A in a name moves nothing.
    if (m_shell->takingText() && key >= SDLK_SPACE && key < SDLK_DELETE) return;
    const std::optional<KeyAction> action = m_shell->settings().keys.ActionOf(key);
    if (!action) return;
    if (*action == KeyAction::Left) m_keyLeft = down;
    if (*action == KeyAction::Right) m_keyRight = down;
    if (!down) return;
    switch (*action) {
        case KeyAction::Press: Confirm(); break;
        case KeyAction::Back: Back(); break;
        case KeyAction::Pause: TogglePause(); break;
        case KeyAction::Mute: ToggleMute(); break;
        case KeyAction::Up: Point(0, 1); break;
        case KeyAction::Down: Point(0, -1); break;
        case KeyAction::Left: Point(-1, 0); break;
        case KeyAction::Right: Point(1, 0); break;
        case KeyAction::Next: m_focus.Step(Context(), m_shift ? -1 : 1); break;
        case KeyAction::Fullscreen:
            if (m_shell) m_shell->RequestFullscreenToggle();
            break;
        case KeyAction::Screenshot:
            if (m_shell) m_shell->RequestScreenshot();
            break;
    }
}

void DesktopControls::OnButton(int button, bool down) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: m_padLeft = down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: m_padRight = down; break;
        default: break;
    }
    if (!down) return;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: Confirm(); break;
        case SDL_CONTROLLER_BUTTON_B: Back(); break;
        case SDL_CONTROLLER_BUTTON_START: TogglePause(); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: Point(0, 1); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Point(0, -1); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Point(-1, 0); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Point(1, 0); break;
        default: break;
    }
}

void DesktopControls::Point(int dx, int dy) {
    // In a run the sideways keys steer the ship and the rest have nothing to point at.
    engine::GameObject* context = Context();
    if (!context) return;
    // Sideways on a slider moves its value, not the focus.
    if (auto* slider = dynamic_cast<engine::Slider*>(m_focus.Focused(context)); slider && dx != 0) {
        slider->Step(static_cast<float>(dx) * VolumePanel::kKeyStep);
        return;
    }
    m_focus.Move(context, dx, dy);
}

void DesktopControls::FollowTopCard() {
    const DesktopShell::TopCard* card = m_shell ? m_shell->topCard() : nullptr;
    engine::GameObject* top = card ? card->card : nullptr;
    if (top == m_topCard) return;
    m_topCard = top;
    // The card's buttons were pressed before anything asked the focus about the new screen,
    // which would clear it: where the keys pointed is still what they pressed.
    engine::GameObject* now = Context();
    if (now && now == m_screenBeneath && m_focusBeneath) {
        m_focus.Focus(now, *m_focusBeneath);
        m_screenBeneath = nullptr;
        m_focusBeneath = nullptr;
    } else {
        m_screenBeneath = m_focus.lastScreen();
        m_focusBeneath = m_focus.lastControl();
    }
}

void DesktopControls::OnStick(float x) {
    if (x > kStickPush) {
        m_stick = 1;
    } else if (x < -kStickPush) {
        m_stick = -1;
    } else if (x > -kStickRest && x < kStickRest) {
        m_stick = 0;
    }
}

void DesktopControls::Follow(float x) {
    if (!m_shell || !m_shell->settings().followMouse || !RunInProgress()) return;
    float shipX = 0.0f;
    if (m_drag.ShipX(scene(), shipX)) m_drag.By(scene(), x - shipX);
}

void DesktopControls::Back() {
    if (engine::GameObject* video = Video()) {
        Press(video, "Close");
        return;
    }
    // A card over everything hides whatever lies beneath it: Back is the card's.
    if (const DesktopShell::TopCard* card = m_shell->topCard()) {
        if (card->back) Press(card->card, card->back);
        return;
    }
    if (m_quit->open()) {
        m_quit->Close();
        return;
    }
    if (VolumePanel* volume = m_shell->volumePanel(); volume && volume->open()) {
        volume->Close();
        return;
    }
    if (paused()) {
        m_pause->Resume();
        return;
    }
    if (engine::Dropdown* settings = OpenSettingsList()) {
        const bool pointing = m_focus.active();
        settings->Hide();
        // The keys go back to the control that opened the list.
        if (pointing) m_focus.Focus(Context(), *settings);
        return;
    }
    // The panels that lie over others first: the tips open over the suits.
    if (Press(Screen(static_cast<int>(EUiId::ID_TipsPanel)), "Panel/Close")) return;
    if (Press(Screen(static_cast<int>(EUiId::ID_SuitPanel)), "Panel/Close")) return;
    if (Press(Screen(static_cast<int>(EUiId::ID_AttributePanel)), "Panel/Close")) return;
    if (Press(Screen(static_cast<int>(EUiId::ID_EndPanel)), "Panel/Main")) return;
    if (RunInProgress()) {
        m_pause->Pause();
        return;
    }
    const bool overlays = Screen(static_cast<int>(EUiId::ID_GamePanel)) || Screen(static_cast<int>(EUiId::ID_EndPanel));
    if (!overlays && Screen(static_cast<int>(EUiId::ID_MainPanel))) m_quit->Open();
}

engine::Dropdown* DesktopControls::OpenSettingsList() const {
    engine::GameObject* main = Screen(static_cast<int>(EUiId::ID_MainPanel));
    auto* settings = main ? main->GetComponentInChildren<DravikDropdown>() : nullptr;
    return settings && settings->isShown() ? settings : nullptr;
}

engine::GameObject* DesktopControls::Context() const {
    if (engine::GameObject* video = Video()) return video;
    if (const DesktopShell::TopCard* card = m_shell->topCard()) return card->card;
    if (m_quit->open()) return &m_quit->gameObject();
    if (VolumePanel* volume = m_shell->volumePanel(); volume && volume->open()) return &volume->gameObject();
    if (paused()) return &m_pause->gameObject();
    for (EUiId id : {EUiId::ID_TipsPanel, EUiId::ID_SuitPanel, EUiId::ID_AttributePanel, EUiId::ID_EndPanel}) {
        if (engine::GameObject* panel = Screen(static_cast<int>(id))) return panel;
    }
    if (Screen(static_cast<int>(EUiId::ID_GamePanel))) return nullptr;
    // An open list is the menu's screen on top: its switches, and nothing behind it.
    if (engine::Dropdown* settings = OpenSettingsList()) return settings->gameObject().Find(engine::Dropdown::kListPath);
    return Screen(static_cast<int>(EUiId::ID_MainPanel));
}

void DesktopControls::Confirm() {
    if (m_focus.Press(Context())) return;
    if (engine::GameObject* video = Video()) {
        // Nothing to take before the countdown ends: an early Enter must not cost the reward.
        if (m_video->secondsLeft() <= 0.0f) Press(video, "Close");
        return;
    }
    if (const DesktopShell::TopCard* card = m_shell->topCard()) {
        if (card->confirm) Press(card->card, card->confirm);
        return;
    }
    if (m_quit->open()) {
        m_quit->ConfirmQuit();
        return;
    }
    if (VolumePanel* volume = m_shell->volumePanel(); volume && volume->open()) {
        PlayButtonSound();
        volume->Close();
        return;
    }
    if (paused()) {
        m_pause->Resume();
        return;
    }
    if (Press(Screen(static_cast<int>(EUiId::ID_TipsPanel)), "Panel/Button")) return;
    if (Screen(static_cast<int>(EUiId::ID_TipsPanel))) return;
    if (Press(Screen(static_cast<int>(EUiId::ID_SuitPanel)), "Panel/Close")) return;
    if (Press(Screen(static_cast<int>(EUiId::ID_AttributePanel)), "Panel/Close")) return;
    if (engine::GameObject* end = Screen(static_cast<int>(EUiId::ID_EndPanel))) {
        if (!Press(end, "Panel/AD")) Press(end, "Panel/Main");
        return;
    }
    if (Screen(static_cast<int>(EUiId::ID_GamePanel))) return;
    if (!OpenSettingsList()) Press(Screen(static_cast<int>(EUiId::ID_MainPanel)), "Game");
}

void DesktopControls::TogglePause() {
    if (paused()) {
        m_pause->Resume();
    } else if (RunInProgress()) {
        m_pause->Pause();
    }
}

void DesktopControls::ToggleMute() {
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return;
    // With the settings list open its switch is flipped, so the list shows the change.
    engine::Dropdown* settings = OpenSettingsList();
    engine::GameObject* content = settings ? settings->gameObject().Find(engine::Dropdown::kContentPath) : nullptr;
    engine::Toggle* soundSwitch = content ? content->GetComponentInChildren<engine::Toggle>() : nullptr;
    if (soundSwitch) {
        soundSwitch->SetIsOn(!soundSwitch->isOn());
    } else {
        data->m_playerData.m_bIsVoice = !data->m_playerData.m_bIsVoice;
        data->UpdateSound();
    }
    data->Save();
}

void DesktopControls::Update() {
    if (!m_extras && m_shell) {
        if (UIPanelManager* screens = UIPanelManager::Instance()) {
            if (UIBasePanel* main = screens->getUI(EUiId::ID_MainPanel)) m_extras = &MainScreenExtras::Attach(main->gameObject(), *m_shell);
        }
    }
    FollowTopCard();
    if (m_focus.active()) m_focus.Focused(Context());  // a click may have changed the screen under the plate
    const int direction = ((m_keyRight || m_padRight) ? 1 : 0) - ((m_keyLeft || m_padLeft) ? 1 : 0) + m_stick;
    if (direction == 0 || !RunInProgress()) return;
    const float speed = kShipSpeed * scene().screenSize().x / 1080.0f;
    m_drag.By(scene(), (direction > 0 ? 1.0f : -1.0f) * speed * clock().deltaTime());
}

}  // namespace blockshot
