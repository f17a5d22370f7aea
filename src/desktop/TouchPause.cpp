#include "desktop/TouchPause.h"

#include "core/GameDataManager.h"
#include "desktop/PauseOverlay.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawAhead.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"
#include "screens/ButtonSound.h"
#include "screens/UIPanelManager.h"

namespace blockshot {

namespace {

// Design units. The plate is 150 high; the button is as big as a fingertip on a phone
// (about 44 CSS pixels on a 390-wide one).
constexpr float kSize = 100.0f;
constexpr float kInset = 16.0f;
// The best score, moved right of the button and kept clear of the run's score (centred,
// 300 wide, so from 300 on), with a little air.
constexpr float kBestCentre = 210.0f;
constexpr float kBestWidth = 170.0f;

}  // namespace

TouchPause& TouchPause::Attach(engine::GameObject& host, PauseOverlay& overlay) {
    auto& pause = host.AddComponent<TouchPause>();
    pause.m_overlay = &overlay;
    return pause;
}

void TouchPause::AddToPlayField() {
    UIPanelManager* screens = UIPanelManager::Instance();
    // The field while it is built ahead too, so its first show builds nothing more.
    engine::GameObject* field = screens ? screens->builtScreen(EUiId::ID_GamePanel) : nullptr;
    engine::GameObject* hud = field ? field->Find("Hud") : nullptr;
    if (!hud) return;
    engine::Scene& scene = hud->scene();
    const float scale = scene.canvasScale();
    for (const char* name : {"BestCaption", "Best"}) {
        engine::GameObject* node = hud->Find(name);
        if (!node) continue;
        engine::RectTransform& rect = node->transform();
        rect.SetAnchoredPosition({kBestCentre * scale, rect.anchoredPosition().y});
        rect.SetWidth(kBestWidth * scale);
    }
    const float top = (150.0f - kSize) * 0.5f;
    m_button = &engine::UiBuilder::AddChild(scene, *hud, "Pause", {0.0f, 1.0f}, {kInset, -top}, {kSize, kSize});
    engine::Image& icon = m_button->AddComponent<engine::Image>();
    if (engine::ResourceStore* store = scene.services().resources) icon.SetSprite(store->LoadSprite("pause"));
    PauseOverlay* overlay = m_overlay;
    m_button->AddComponent<engine::Button>().onClick.AddListener([overlay] {
        PlayButtonSound();
        overlay->Pause();
    });
    m_button->SetActive(false);
    if (engine::DrawAhead* ahead = scene.services().drawAhead) ahead->AddTree(*m_button);
}

void TouchPause::Update() {
    if (!m_button) AddToPlayField();
    if (!m_button) return;
    const GameDataManager* data = GameDataManager::Instance();
    const bool playing = data && data->m_bIsMovement && !m_overlay->paused();
    if (m_button->activeSelf() != playing) m_button->SetActive(playing);
}

}  // namespace blockshot
