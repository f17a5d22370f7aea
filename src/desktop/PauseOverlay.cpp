#include "desktop/PauseOverlay.h"

#include "desktop/DialogLook.h"
#include "gameplay/RunClose.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuilder.h"

namespace blockshot {

PauseOverlay& PauseOverlay::Build(engine::Scene& scene, const char* caption) {
    engine::GameObject& root = DialogLook::Backdrop(scene, "PauseOverlay");
    auto& overlay = root.AddComponent<PauseOverlay>();
    // The backdrop is a button too: a click anywhere resumes.
    root.AddComponent<engine::Button>().onClick.AddListener([&overlay] { overlay.Resume(); });
    DialogLook::Title(scene, root, "PAUSED", 300.0f);
    DialogLook::Caption(scene, root, caption, 170.0f);
    DialogLook::AddButton(scene, root, "Resume", "RESUME", "button_green", -60.0f).onClick.AddListener([&overlay] { overlay.Resume(); });
    DialogLook::AddButton(scene, root, "Main", "MAIN MENU", "button", -260.0f).onClick.AddListener([&overlay] { overlay.ToMainMenu(); });
    root.SetActive(false);
    return overlay;
}

bool PauseOverlay::paused() const { return gameObject().activeSelf(); }

void PauseOverlay::Pause() {
    if (paused()) return;
    scene().clock().SetPaused(true);
    DialogLook::BringToFront(scene(), gameObject());
    gameObject().SetActive(true);
}

void PauseOverlay::Resume() {
    if (!paused()) return;
    scene().clock().SetPaused(false);
    gameObject().SetActive(false);
}

void PauseOverlay::ToMainMenu() {
    Resume();
    RunClose::Abandon(scene());
}

}  // namespace blockshot
