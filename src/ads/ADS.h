#pragma once

namespace engine {
class RewardedVideo;
class RewardedVideoService;
}  // namespace engine

namespace blockshot {

// The rewarded videos as the game sees them: one video loading or loaded at a time, a ready
// flag the screens read, and each shown video's outcome sent as ON_WatchAdsOK or
// ON_WatchAdsFail on the game bus. Class-wide state: there is one advertising service.
class ADS {
public:
    inline static bool m_bIsInit = false;
    inline static bool m_bShowRewardAds = false;
    inline static bool m_bIsRewardADSReady = false;
    inline static bool m_bIsGetReward = false;

    // The service the wrapper talks to; the game data manager's start-up passes the app's.
    static void InitAds(engine::RewardedVideoService& service);
    static void InstanceRewardedAds();
    static void RequestRewardedVideo();
    static void ShowRewardedAds();

    static void HandleRewardBasedVideoLoaded();
    static void HandleRewardBasedVideoRewarded();
    static void HandleRewardBasedVideoClosed();

    // Back to the first-start state; tests boot the game more than once per process.
    static void ResetForNewGame();

private:
    inline static engine::RewardedVideoService* s_service = nullptr;
    // The service's one rewarded-video object, taken by InstanceRewardedAds.
    inline static engine::RewardedVideo* m_rewardBasedVideo = nullptr;
};

}  // namespace blockshot
