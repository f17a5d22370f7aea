#include "desktop/VolumePanel.h"

#include <cmath>
#include <string>

#include "desktop/DesktopShell.h"
#include "desktop/DialogLook.h"
#include "platform/audio/AudioSystem.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "screens/ButtonSound.h"

namespace blockshot {

namespace {

constexpr engine::Vector2 kCentre{0.5f, 0.5f};
constexpr engine::Color kTrack{0.12f, 0.13f, 0.28f, 1.0f};
constexpr engine::Color kFill{0.3f, 0.8f, 0.45f, 1.0f};

engine::Text& AddLevelLabel(engine::Scene& scene, engine::GameObject& parent, const char* name, float y) {
    engine::GameObject& node = engine::UiBuilder::AddChild(scene, parent, name, kCentre, {0.0f, y}, {700.0f, 70.0f});
    return engine::UiBuilder::AddLabel(node, "", 44.0f, scene.canvasScale());
}

engine::Slider& AddSlider(engine::Scene& scene, engine::GameObject& parent, const char* name, float y) {
    engine::GameObject& track = engine::UiBuilder::AddChild(scene, parent, name, kCentre, {0.0f, y}, {640.0f, 44.0f});
    track.AddComponent<engine::Image>().SetColor(kTrack);
    engine::GameObject& fill = engine::UiBuilder::AddFill(scene, track, "Fill");
    engine::Image& fillImage = fill.AddComponent<engine::Image>();
    fillImage.SetColor(kFill);
    fillImage.SetRaycastTarget(false);
    engine::GameObject& handle = engine::UiBuilder::AddChild(scene, track, "Handle", kCentre, {0.0f, 0.0f}, {64.0f, 96.0f});
    engine::Image& handleImage = handle.AddComponent<engine::Image>();
    if (engine::ResourceStore* store = scene.services().resources) handleImage.SetSprite(store->LoadSprite("button"));
    auto& slider = track.AddComponent<engine::Slider>();
    slider.SetFill(&fill.transform());
    slider.SetHandle(&handle.transform());
    return slider;
}

std::string Level(const char* what, float volume) {
    return std::string(what) + "  " + std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%";
}

}  // namespace

VolumePanel& VolumePanel::Build(engine::Scene& scene, DesktopShell& shell) {
    engine::GameObject& root = DialogLook::Backdrop(scene, "VolumePanel");
    auto& panel = root.AddComponent<VolumePanel>();
    panel.m_shell = &shell;
    DialogLook::Title(scene, root, "VOLUME", 360.0f);
    panel.m_musicLevel = &AddLevelLabel(scene, root, "MusicLevel", 200.0f);
    panel.m_music = &AddSlider(scene, root, "Music", 110.0f);
    panel.m_effectsLevel = &AddLevelLabel(scene, root, "EffectsLevel", -30.0f);
    panel.m_effects = &AddSlider(scene, root, "Effects", -120.0f);
    panel.m_music->onValueChanged.AddListener([&panel](float) { panel.LevelsChanged(false); });
    panel.m_effects->onValueChanged.AddListener([&panel](float) { panel.LevelsChanged(true); });
    DialogLook::AddButton(scene, root, "Done", "DONE", "button_green", -330.0f).onClick.AddListener([&panel] {
        PlayButtonSound();
        panel.Close();
    });
    root.SetActive(false);
    return panel;
}

bool VolumePanel::open() const { return gameObject().activeSelf(); }

void VolumePanel::Open() {
    const DesktopSettings& settings = m_shell->settings();
    m_music->SetValue(settings.musicVolume);
    m_effects->SetValue(settings.effectsVolume);
    ShowLevels();
    DialogLook::BringToFront(scene(), gameObject());
    gameObject().SetActive(true);
}

void VolumePanel::Close() {
    if (!open()) return;
    gameObject().SetActive(false);
    m_shell->SaveSettings();
}

void VolumePanel::LevelsChanged(bool effects) {
    DesktopSettings& settings = m_shell->settings();
    settings.musicVolume = m_music->value();
    settings.effectsVolume = m_effects->value();
    scene().services().audio->SetMasterVolumes(settings.musicVolume, settings.effectsVolume);
    ShowLevels();
    // What the effects now sound like: the click every button makes.
    if (effects && open()) PlayButtonSound();
}

void VolumePanel::ShowLevels() {
    m_musicLevel->SetText(Level("MUSIC", m_music->value()));
    m_effectsLevel->SetText(Level("EFFECTS", m_effects->value()));
}

}  // namespace blockshot
