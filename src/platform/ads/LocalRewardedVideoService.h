#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/AdDecision.h"
#include "platform/ads/RewardedVideo.h"
#include "platform/ads/RewardedVideoService.h"

namespace engine {

class GameObject;
class Scene;

// The stand-in service the game ships with: no network, no real video. A video "loads"
// kLoadSeconds of game time after Load; Show puts a full-screen overlay with a countdown and a
// close button above everything. Closing before the countdown ends gives no reward; closing
// after it sends onRewarded, then onClosed. Tests drive it through the hooks below.
// Either the scene or the service may go first: the overlay tells the service when the scene
// takes it down, and the service takes it down itself otherwise.
class LocalRewardedVideoService : public RewardedVideoService, public RewardedVideo {
public:
    static constexpr float kLoadSeconds = 1.5f;
    static constexpr float kCountdownSeconds = 5.0f;

    explicit LocalRewardedVideoService(Scene& scene);
    LocalRewardedVideoService(const LocalRewardedVideoService&) = delete;
    LocalRewardedVideoService& operator=(const LocalRewardedVideoService&) = delete;
    ~LocalRewardedVideoService() override;

    // RewardedVideoService
    void Initialize(std::string_view appId) override;
    bool isInitialized() const override { return m_initialized; }
    RewardedVideo& rewardedVideo() override { return *this; }
    void Poll() override;

    // RewardedVideo
    void Load(const AdRequest& request, std::string_view unitId) override;
    bool IsLoaded() const override { return m_load == LoadState::Loaded; }
    void Show() override;

    // --- test hooks (and what the overlay's close button does) ------------------------------
    // The pending load completes (fails) at the next Poll; with none pending (and, for
    // LoadNow, none loaded), the next load asked for does, so a decision made before the
    // game's first request is not lost.
    void LoadNow();
    void FailLoad();
    void Earn();      // the countdown of the video on screen is over
    void CloseNow();  // the viewer closes the video on screen
    // One of the above as a decision from outside (a QA script, a replay), told to the
    // decision observer first so a recording can repeat it.
    void Decide(AdDecision decision);
    void SetDecisionObserver(std::function<void(AdDecision)> observer) { m_decisionObserver = std::move(observer); }
    bool isShowing() const { return m_showing; }
    float secondsLeft() const;  // of the countdown; 0 when not showing or earned

    const std::string& appId() const { return m_appId; }
    const std::string& lastUnitId() const { return m_unitId; }
    const AdRequest& lastRequest() const { return m_request; }
    // The overlay's root while a video shows, else nullptr.
    GameObject* overlay() const { return m_overlay; }

private:
    friend class RewardedVideoOverlay;
    enum class LoadState { Idle, Loading, Loaded, Failed };
    enum class Notice { Loaded, FailedToLoad, Rewarded, Closed };

    double Now() const;
    void BuildOverlay();
    void RemoveOverlay();
    // The overlay went away without us (the scene was torn down).
    void ForgetOverlay(const GameObject& overlay);

    Scene& m_scene;
    bool m_initialized = false;
    std::string m_appId;
    std::string m_unitId;
    AdRequest m_request;
    LoadState m_load = LoadState::Idle;
    LoadState m_nextLoad = LoadState::Loading;  // Loaded or Failed: decided for the next load
    double m_loadDueAt = 0.0;
    bool m_showing = false;
    double m_rewardAt = 0.0;  // game time the countdown ends
    GameObject* m_overlay = nullptr;
    std::vector<Notice> m_pending;     // delivered by Poll, in order
    std::vector<Notice> m_delivering;  // swapped with m_pending so handlers may queue more
    std::function<void(AdDecision)> m_decisionObserver;
};

}  // namespace engine
