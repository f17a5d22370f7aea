#include "platform/ads/RewardedVideoOverlay.h"

#include <cmath>
#include <string>

#include "platform/ads/LocalRewardedVideoService.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

constexpr Color kBackdrop{0.02f, 0.02f, 0.07f, 0.94f};
constexpr Color kCloseFill{0.85f, 0.85f, 0.9f, 1.0f};
constexpr Color kCloseMark{0.05f, 0.05f, 0.1f, 1.0f};

// A child placed by its anchor point: `position` and `size` in design units.
GameObject& AddChild(Scene& scene, GameObject& parent, const char* name, Vector2 anchor, Vector2 position,
                     Vector2 size) {
    const float s = scene.canvasScale();
    GameObject& child = scene.Adopt(scene.CreateDetached(name), &parent);
    RectTransform& rect = child.transform();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position * s);
    rect.SetSizeDelta(size * s);
    return child;
}

Text& AddLabel(GameObject& object, std::string text, float designFontSize, float canvasScale) {
    Text& label = object.AddComponent<Text>();
    label.SetText(std::move(text));
    label.SetFontSize(std::max(1, static_cast<int>(std::lround(designFontSize * canvasScale))));
    label.SetAlignment(TextAlignment::MiddleCenter);
    label.SetRaycastTarget(false);
    return label;
}

}  // namespace

GameObject& RewardedVideoOverlay::Build(Scene& scene, LocalRewardedVideoService& service) {
    const float s = scene.canvasScale();
    auto root = scene.CreateDetached("RewardedVideoOverlay");
    root->transform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    root->transform().SetSizeDelta({0.0f, 0.0f});
    Image& backdrop = root->AddComponent<Image>();
    backdrop.SetColor(kBackdrop);  // a raycast target over the whole screen: nothing below is hit

    GameObject& title = AddChild(scene, *root, "Title", {0.5f, 0.5f}, {0.0f, 260.0f}, {820.0f, 120.0f});
    AddLabel(title, "Rewarded video", 64.0f, s);
    GameObject& countdown = AddChild(scene, *root, "Countdown", {0.5f, 0.5f}, {0.0f, 0.0f}, {820.0f, 200.0f});
    Text& countdownText = AddLabel(countdown, "", 80.0f, s);

    GameObject& close = AddChild(scene, *root, "Close", {1.0f, 1.0f}, {-36.0f, -36.0f}, {130.0f, 130.0f});
    close.AddComponent<Image>().SetColor(kCloseFill);
    close.AddComponent<Button>().onClick.AddListener([&service] { service.CloseNow(); });
    GameObject& mark = AddChild(scene, close, "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {130.0f, 130.0f});
    AddLabel(mark, "X", 72.0f, s).SetColor(kCloseMark);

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
