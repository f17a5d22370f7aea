#include "platform/ads/RewardedVideoOverlay.h"

#include <cmath>
#include <string>

#include "platform/ads/LocalRewardedVideoService.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace engine {

namespace {

constexpr Color kBackdrop{0.02f, 0.02f, 0.07f, 0.94f};
constexpr Color kCloseFill{0.85f, 0.85f, 0.9f, 1.0f};
constexpr Color kCloseMark{0.05f, 0.05f, 0.1f, 1.0f};

}  // namespace

GameObject& RewardedVideoOverlay::Build(Scene& scene, LocalRewardedVideoService& service) {
    const float s = scene.canvasScale();
    auto root = scene.CreateDetached("RewardedVideoOverlay");
    root->transform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    root->transform().SetSizeDelta({0.0f, 0.0f});
    Image& backdrop = root->AddComponent<Image>();
    backdrop.SetColor(kBackdrop);  // a raycast target over the whole screen: nothing below is hit

    GameObject& title = UiBuilder::AddChild(scene, *root, "Title", {0.5f, 0.5f}, {0.0f, 260.0f}, {820.0f, 120.0f});
    UiBuilder::AddLabel(title, "Rewarded video", 64.0f, s);
    GameObject& countdown = UiBuilder::AddChild(scene, *root, "Countdown", {0.5f, 0.5f}, {0.0f, 0.0f}, {820.0f, 200.0f});
    Text& countdownText = UiBuilder::AddLabel(countdown, "", 80.0f, s);

    GameObject& close = UiBuilder::AddChild(scene, *root, "Close", {1.0f, 1.0f}, {-36.0f, -36.0f}, {130.0f, 130.0f});
    close.AddComponent<Image>().SetColor(kCloseFill);
    close.AddComponent<Button>().onClick.AddListener([&service] { service.CloseNow(); });
    GameObject& mark = UiBuilder::AddChild(scene, close, "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {130.0f, 130.0f});
    UiBuilder::AddLabel(mark, "X", 72.0f, s).SetColor(kCloseMark);

    auto& overlay = root->AddComponent<RewardedVideoOverlay>();
    overlay.m_service = &service;
    overlay.m_countdown = &countdownText;
    overlay.ShowSecondsLeft();
    return scene.Adopt(std::move(root));
}

void RewardedVideoOverlay::ShowSecondsLeft() {
    if (!m_service) return;
    const int seconds = static_cast<int>(std::ceil(m_service->secondsLeft()));
    if (seconds == m_shownSeconds) return;
    m_shownSeconds = seconds;
    m_countdown->SetText(seconds > 0 ? "Reward in " + std::to_string(seconds) : "Reward earned");
}

void RewardedVideoOverlay::Update() {
    ShowSecondsLeft();
    Scene& owner = scene();
    if (gameObject().parent() == nullptr && static_cast<std::size_t>(gameObject().siblingIndex()) + 1 != owner.rootCount()) {
        gameObject().SetSiblingIndex(owner.rootCount() - 1);
    }
}

void RewardedVideoOverlay::OnDestroy() {
    if (m_service) m_service->ForgetOverlay(gameObject());
}

}  // namespace engine
