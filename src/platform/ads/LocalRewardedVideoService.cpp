#include "platform/ads/LocalRewardedVideoService.h"

#include <algorithm>
#include <utility>

#include "platform/ads/RewardedVideoOverlay.h"
#include "platform/device/Device.h"
#include "platform/scene/Scene.h"

namespace engine {

namespace {
// Frame lengths are floats summed into the clock, so 1.4 s + 0.1 s can land a hair short of
// 1.5 s; a deadline counts as reached within this much.
constexpr double kDeadlineSlack = 1e-4;
}  // namespace

LocalRewardedVideoService::LocalRewardedVideoService(Scene& scene) : m_scene(scene) {
    m_pending.reserve(8);
    m_delivering.reserve(8);
}

LocalRewardedVideoService::~LocalRewardedVideoService() {
    if (!m_overlay) return;
    if (auto* overlay = m_overlay->GetComponent<RewardedVideoOverlay>()) overlay->Detach();
    m_scene.Destroy(*m_overlay);
}

double LocalRewardedVideoService::Now() const { return m_scene.clock().timeAsDouble(); }

void LocalRewardedVideoService::Initialize(std::string_view appId) {
    if (m_initialized) return;
    m_initialized = true;
    m_appId = appId;
}

void LocalRewardedVideoService::Load(const AdRequest& request, std::string_view unitId) {
    if (!m_initialized) return;
    m_request = request;
    m_unitId = unitId;
    if (m_load == LoadState::Loaded) {
        // A video is ready already: the request is answered with it at once, as the real
        // services do, so a caller that cleared its "ready" flag after asking hears again.
        m_pending.push_back(Notice::Loaded);
        return;
    }
    if (m_load == LoadState::Loading) return;
    m_load = LoadState::Loading;
    m_loadDueAt = Now() + kLoadSeconds;
    const LoadState decided = std::exchange(m_nextLoad, LoadState::Loading);
    if (decided == LoadState::Loaded) LoadNow();
    if (decided == LoadState::Failed) FailLoad();
}

void LocalRewardedVideoService::Show() {
    if (!m_initialized || m_showing || m_load != LoadState::Loaded) return;
    // The video is used up by showing it; the next one needs a new Load.
    m_load = LoadState::Idle;
    m_showing = true;
    m_rewardAt = Now() + kCountdownSeconds;
    BuildOverlay();
}

void LocalRewardedVideoService::LoadNow() {
    if (m_load == LoadState::Loaded) return;
    if (m_load != LoadState::Loading) {
        m_nextLoad = LoadState::Loaded;
        return;
    }
    m_load = LoadState::Loaded;
    m_pending.push_back(Notice::Loaded);
}

void LocalRewardedVideoService::FailLoad() {
    if (m_load != LoadState::Loading) {
        m_nextLoad = LoadState::Failed;
        return;
    }
    m_load = LoadState::Failed;
    m_pending.push_back(Notice::FailedToLoad);
}

void LocalRewardedVideoService::Earn() {
    if (m_showing) m_rewardAt = std::min(m_rewardAt, Now());
}

void LocalRewardedVideoService::Decide(AdDecision decision) {
    if (m_decisionObserver) m_decisionObserver(decision);
    switch (decision) {
        case AdDecision::Load: LoadNow(); break;
        case AdDecision::Fail: FailLoad(); break;
        case AdDecision::Earn: Earn(); break;
        case AdDecision::Close: CloseNow(); break;
    }
}

float LocalRewardedVideoService::secondsLeft() const {
    if (!m_showing) return 0.0f;
    const double left = m_rewardAt - Now();
    return left <= kDeadlineSlack ? 0.0f : static_cast<float>(left);
}

void LocalRewardedVideoService::CloseNow() {
    if (!m_showing) return;
    const bool earned = Now() + kDeadlineSlack >= m_rewardAt;
    m_showing = false;
    RemoveOverlay();
    if (earned) m_pending.push_back(Notice::Rewarded);
    m_pending.push_back(Notice::Closed);
}

void LocalRewardedVideoService::Poll() {
    if (!m_initialized) return;
    if (m_load == LoadState::Loading && Now() + kDeadlineSlack >= m_loadDueAt) LoadNow();

    // Handlers may call Load or Show, which queue more notices: those wait for the next Poll.
    std::swap(m_pending, m_delivering);
    for (const Notice notice : m_delivering) {
        switch (notice) {
            case Notice::Loaded:
                if (onLoaded) onLoaded();
                break;
            case Notice::FailedToLoad:
                // Nobody need listen (a failed load is simply never ready); QA reads it here.
                if (Device* device = m_scene.services().device) device->Log("rewarded video: the load failed, no video available");
                if (onFailedToLoad) onFailedToLoad("no video available");
                break;
            case Notice::Rewarded:
                if (onRewarded) onRewarded(Reward{"coins", 1.0});
                break;
            case Notice::Closed:
                if (onClosed) onClosed();
                break;
        }
    }
    m_delivering.clear();
}

void LocalRewardedVideoService::BuildOverlay() { m_overlay = &RewardedVideoOverlay::Build(m_scene, *this); }

void LocalRewardedVideoService::RemoveOverlay() {
    if (!m_overlay) return;
    // Destroy is deferred to the end of the frame, so the close button that got us here may
    // finish its click safely.
    if (auto* overlay = m_overlay->GetComponent<RewardedVideoOverlay>()) overlay->Detach();
    m_scene.Destroy(*m_overlay);
    m_overlay = nullptr;
}

void LocalRewardedVideoService::ForgetOverlay(const GameObject& overlay) {
    if (m_overlay == &overlay) m_overlay = nullptr;
}

}  // namespace engine
