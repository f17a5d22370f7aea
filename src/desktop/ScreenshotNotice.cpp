#include "desktop/ScreenshotNotice.h"

#include "desktop/DialogLook.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace blockshot {

namespace {
constexpr engine::Color kStrip{0.02f, 0.02f, 0.08f, 0.85f};
}  // namespace

ScreenshotNotice& ScreenshotNotice::Build(engine::Scene& scene) {
    auto root = scene.CreateDetached("ScreenshotNotice");
    engine::GameObject& strip = scene.Adopt(std::move(root));
    engine::RectTransform& rect = strip.transform();
    const float s = scene.canvasScale();
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    rect.SetSizeDelta({0.0f, 150.0f * s});
    engine::Image& backdrop = strip.AddComponent<engine::Image>();
    backdrop.SetColor(kStrip);
    backdrop.SetRaycastTarget(false);
    auto& notice = strip.AddComponent<ScreenshotNotice>();
    engine::GameObject& headline = engine::UiBuilder::AddChild(scene, strip, "Headline", {0.5f, 1.0f}, {0.0f, -20.0f}, {880.0f, 60.0f});
    notice.m_headline = &engine::UiBuilder::AddLabel(headline, "", 40.0f, s);
    engine::GameObject& detail = engine::UiBuilder::AddChild(scene, strip, "Detail", {0.5f, 1.0f}, {0.0f, -85.0f}, {880.0f, 50.0f});
    notice.m_detail = &engine::UiBuilder::AddLabel(detail, "", 24.0f, s);
    strip.SetActive(false);
    return notice;
}

bool ScreenshotNotice::shown() const { return gameObject().activeSelf(); }

void ScreenshotNotice::Show(std::string headline, std::string detail) {
    m_headline->SetText(std::move(headline));
    m_detail->SetText(std::move(detail));
    m_secondsLeft = kShownSeconds;
    DialogLook::BringToFront(scene(), gameObject());
    gameObject().SetActive(true);
}

void ScreenshotNotice::FramePassed(float seconds) {
    if (!shown()) return;
    m_secondsLeft -= seconds;
    if (m_secondsLeft <= 0.0f) gameObject().SetActive(false);
}

}  // namespace blockshot
