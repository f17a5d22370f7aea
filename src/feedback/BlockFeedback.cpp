#include "feedback/BlockFeedback.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace blockshot {

namespace {

constexpr float kFlashTime = 0.1f;
constexpr int kFlashPeak = 3;  // steps of a plain hit's flash
constexpr float kCritFlashTime = 0.2f;
constexpr int kCritFlashPeak = 4;
constexpr float kPopTime = 0.12f;
constexpr float kPopScale = 1.3f;
constexpr float kCritPopTime = 0.22f;
constexpr float kCritPopScale = 1.7f;
// Sizes a pop shows the number at above its own, from the peak down: each is a rendering of
// the number, made anew at every hit since the number has changed.
constexpr int kPopSizes = 2;
constexpr int kCritPopSizes = 3;

// The light laid over the block at each step of its flash, faintest first: white for a plain
// hit's steps, then gold, a little stronger, for a critical one's.
constexpr engine::Color White(float amount) { return {1.0f, 1.0f, 1.0f, amount}; }
constexpr engine::Color Gold(float amount) { return {1.0f, 200.0f / 255.0f, 56.0f / 255.0f, amount}; }
constexpr std::array<engine::Color, kFlashPeak + kCritFlashPeak> kFlashLights{
    White(0.225f), White(0.45f), White(0.675f), Gold(0.275f), Gold(0.5f), Gold(0.725f), Gold(0.95f)};

constexpr float kCritTime = 0.5f;
constexpr float kCritBase = 40.0f;  // design units above the centre, where it starts
constexpr float kCritRise = 70.0f;  // design units over its life

// Fast out, slow in: most of the change shows at once.
float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

}  // namespace

void BlockFeedback::Awake() {
    m_image = GetComponent<engine::Image>();
    if (engine::GameObject* crit = gameObject().Find("Crit")) m_crit = crit->GetComponent<engine::Text>();
    if (engine::GameObject* label = gameObject().Find("node/Text")) m_label = &label->transform();
    if (engine::ResourceStore* store = scene().services().resources) m_cracks = LoadCracks(*store);
    Reset(false);
}

std::span<const engine::Color> BlockFeedback::PlainFlashLights() { return std::span(kFlashLights).first(kFlashPeak); }

const engine::Sprite* BlockFeedback::LoadCracks(engine::ResourceStore& store) { return store.LoadSprite("block_cracks"); }

void BlockFeedback::Reset(bool weakened) {
    m_flashLeft = 0.0f;
    m_popLeft = 0.0f;
    m_critLeft = 0.0f;
    ShowFlash(0);
    ShowPop(0.0f);
    if (m_crit) m_crit->gameObject().SetActive(false);
    if (m_image) m_image->SetOverlay(weakened ? m_cracks : nullptr);
}

void BlockFeedback::Hit(bool critical) {
    m_flashLength = critical ? kCritFlashTime : kFlashTime;
    m_flashLeft = m_flashLength;
    m_critical = critical;
    // A plain hit never cuts a crit's bigger pop short.
    const float popLength = critical ? kCritPopTime : kPopTime;
    const float popPeak = critical ? kCritPopScale : kPopScale;
    if (critical || m_popLeft <= 0.0f || m_popPeak <= popPeak) {
        m_popLength = popLength;
        m_popPeak = popPeak;
        m_popSizes = critical ? kCritPopSizes : kPopSizes;
        m_popLeft = popLength;
    }
    if (critical && m_crit) {
        m_critLeft = kCritTime;
        m_crit->gameObject().SetActive(true);
    }
    ShowFlash(critical ? kCritFlashPeak : kFlashPeak);
    ShowPop(m_popLeft > 0.0f ? 1.0f : 0.0f);
    if (m_critLeft > 0.0f) ShowCrit(0.0f);
}

void BlockFeedback::Broke() {
    m_flashLeft = 0.0f;
    ShowFlash(0);
    if (m_image) m_image->SetOverlay(nullptr);
}

bool BlockFeedback::cracked() const { return m_image && m_image->overlay() == m_cracks && m_cracks; }

void BlockFeedback::Update() {
    const float dt = clock().deltaTime();
    if (m_flashLeft > 0.0f) {
        m_flashLeft = std::max(0.0f, m_flashLeft - dt);
        const int peak = m_critical ? kCritFlashPeak : kFlashPeak;
        ShowFlash(static_cast<int>(std::ceil(static_cast<float>(peak) * m_flashLeft / m_flashLength)));
    }
    if (m_popLeft > 0.0f) {
        m_popLeft = std::max(0.0f, m_popLeft - dt);
        ShowPop(1.0f - EaseOut(1.0f - m_popLeft / m_popLength));
    }
    if (m_critLeft > 0.0f) {
        m_critLeft = std::max(0.0f, m_critLeft - dt);
        ShowCrit(1.0f - m_critLeft / kCritTime);
        if (m_critLeft <= 0.0f) m_crit->gameObject().SetActive(false);
    }
}

void BlockFeedback::ShowFlash(int step) {
    m_flashStep = step;
    if (!m_image) return;
    engine::Color light{1.0f, 1.0f, 1.0f, 0.0f};
    if (step > 0) light = kFlashLights[static_cast<std::size_t>((m_critical ? kFlashPeak : 0) + step - 1)];
    m_image->SetLight(light);
}

void BlockFeedback::ShowPop(float strength) {
    // In a few steps: a label is rendered at each size it is shown at, and a pop through every
    // size in between would render the number anew on nearly every frame of it.
    const float sizes = static_cast<float>(m_popSizes);
    const float scale = 1.0f + (m_popPeak - 1.0f) * std::round(strength * sizes) / sizes;
    if (m_label) m_label->SetLocalScale({scale, scale, 1.0f});
}

void BlockFeedback::ShowCrit(float progress) {
    if (!m_crit) return;
    const float rise = (kCritBase + kCritRise * EaseOut(progress)) * scene().canvasScale();
    m_crit->transform().SetAnchoredPosition({0.0f, rise});
    engine::Color color = m_crit->color();
    // Full for the first half, then fading out.
    color.a = progress < 0.5f ? 1.0f : 1.0f - (progress - 0.5f) * 2.0f;
    m_crit->SetColor(color);
}

}  // namespace blockshot
