#include "desktop/QuitDialog.h"

#include "desktop/DialogLook.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "screens/ButtonSound.h"

namespace blockshot {

QuitDialog& QuitDialog::Build(engine::Scene& scene, std::function<void()> quit) {
    engine::GameObject& root = DialogLook::Backdrop(scene, "QuitDialog");
    auto& dialog = root.AddComponent<QuitDialog>();
    dialog.m_quit = std::move(quit);
    DialogLook::Title(scene, root, "QUIT BLOCKSHOT?", 200.0f, 72.0f);
    DialogLook::AddButton(scene, root, "Quit", "QUIT", "button_orange", 0.0f).onClick.AddListener([&dialog] { dialog.ConfirmQuit(); });
    DialogLook::AddButton(scene, root, "Cancel", "CANCEL", "button", -200.0f).onClick.AddListener([&dialog] { dialog.Close(); });
    root.SetActive(false);
    return dialog;
}

bool QuitDialog::open() const { return gameObject().activeSelf(); }

void QuitDialog::Open() {
    DialogLook::BringToFront(scene(), gameObject());
    gameObject().SetActive(true);
}

void QuitDialog::Close() {
    if (open()) PlayButtonSound();
    gameObject().SetActive(false);
}

void QuitDialog::ConfirmQuit() {
    PlayButtonSound();
    if (m_quit) m_quit();
}

}  // namespace blockshot
