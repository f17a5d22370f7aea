#include "desktop/MainScreenExtras.h"

#include "desktop/DesktopShell.h"
#include "desktop/VolumePanel.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "screens/ButtonSound.h"

namespace blockshot {

namespace {

constexpr engine::Vector2 kTopLeft{0.0f, 1.0f};
constexpr engine::Vector2 kTopRight{1.0f, 1.0f};

engine::Button& AddSmallButton(engine::Scene& scene, engine::GameObject& parent, const char* name, engine::Vector2 corner,
                               engine::Vector2 position, engine::Vector2 size, float fontSize, engine::Text*& label) {
    engine::GameObject& node = engine::UiBuilder::AddChild(scene, parent, name, corner, position, size);
    engine::Image& image = node.AddComponent<engine::Image>();
    if (engine::ResourceStore* store = scene.services().resources) image.SetSprite(store->LoadSprite("button"));
    label = &engine::UiBuilder::AddLabel(engine::UiBuilder::AddFill(scene, node, "Label"), "", fontSize, scene.canvasScale());
    return node.AddComponent<engine::Button>();
}

}  // namespace

MainScreenExtras& MainScreenExtras::Attach(engine::GameObject& mainScreen, DesktopShell& shell) {
    engine::Scene& scene = mainScreen.scene();
    engine::Text* quitLabel = nullptr;
    AddSmallButton(scene, mainScreen, "Quit", kTopLeft, {30.0f, -30.0f}, {250.0f, 120.0f}, 36.0f, quitLabel)
        .onClick.AddListener([&shell] {
            PlayButtonSound();
            shell.RequestQuit();
        });
    quitLabel->SetText("QUIT");
    engine::Text* mouseLabel = nullptr;
    engine::Button& mouse = AddSmallButton(scene, mainScreen, "Mouse", kTopLeft, {30.0f, -170.0f}, {250.0f, 80.0f}, 24.0f, mouseLabel);

    // Under SETTINGS, one row with MOUSE and above the logo: beside the logo's coloured blocks
    // it read as a level meter.
    engine::Text* volumeLabel = nullptr;
    engine::Button& volume = AddSmallButton(scene, mainScreen, "Volume", kTopRight, {-30.0f, -170.0f}, {250.0f, 80.0f}, 24.0f, volumeLabel);
    volume.onClick.AddListener([&shell] {
        PlayButtonSound();
        if (VolumePanel* panel = shell.volumePanel()) panel->Open();
    });
    volumeLabel->SetText("VOLUME");
    // SETTINGS' list opens down over VOLUME: drawn after it, so the list and its blocker lie
    // on top, as they do over the rest of the screen.
    if (engine::GameObject* settings = mainScreen.Find("Settings")) {
        const auto index = static_cast<std::size_t>(settings->siblingIndex());
        mouse.gameObject().SetSiblingIndex(index);
        volume.gameObject().SetSiblingIndex(index + 1);
    }
    auto& extras = mainScreen.AddComponent<MainScreenExtras>();
    extras.m_shell = &shell;
    extras.m_mouse = mouseLabel;
    mouse.onClick.AddListener([&extras] { extras.ToggleFollowMouse(); });
    extras.Refresh();
    return extras;
}

void MainScreenExtras::OnEnable() { Refresh(); }

void MainScreenExtras::Refresh() {
    if (!m_shell || !m_mouse) return;
    m_mouse->SetText(m_shell->settings().followMouse ? "MOUSE: FOLLOW" : "MOUSE: DRAG");
}

void MainScreenExtras::ToggleFollowMouse() {
    PlayButtonSound();
    m_shell->settings().followMouse = !m_shell->settings().followMouse;
    m_shell->SaveSettings();
    Refresh();
}

}  // namespace blockshot
