#include "ads/ADS.h"

#include "BuildSettings.h"
#include "events/CBaseEvent.h"
#include "events/EVENT_ZAMO.h"
#include "events/EventManagerTable.h"
#include "platform/ads/RewardedVideo.h"
#include "platform/ads/RewardedVideoService.h"

namespace blockshot {

void ADS::InitAds(engine::RewardedVideoService& service) {
    s_service = &service;
    service.Initialize(BuildSettings::kAdAppId);
    m_bIsInit = true;
}

void ADS::InstanceRewardedAds() {
    if (!m_bIsInit || !s_service) return;
    m_bShowRewardAds = true;
    m_rewardBasedVideo = &s_service->rewardedVideo();
    engine::RewardedVideo& video = *m_rewardBasedVideo;
    video.onLoaded = [] { HandleRewardBasedVideoLoaded(); };
    video.onRewarded = [](const engine::Reward&) { HandleRewardBasedVideoRewarded(); };
    video.onClosed = [] { HandleRewardBasedVideoClosed(); };
}

void ADS::RequestRewardedVideo() {
    if (!m_bIsInit || !m_bShowRewardAds) return;
    engine::AdRequest request;
    request.testDevices.emplace_back(BuildSettings::kAdTestDevice);
    m_rewardBasedVideo->Load(request, BuildSettings::kAdUnitId);
    m_bIsRewardADSReady = false;
    m_bIsGetReward = false;
}

void ADS::ShowRewardedAds() {
    if (m_bIsInit && m_bShowRewardAds && m_rewardBasedVideo->IsLoaded()) {
        m_rewardBasedVideo->Show();
    }
}

void ADS::HandleRewardBasedVideoLoaded() {
    if (m_bIsInit && m_bShowRewardAds) m_bIsRewardADSReady = true;
}

void ADS::HandleRewardBasedVideoRewarded() {
    if (m_bIsInit && m_bShowRewardAds) m_bIsGetReward = true;
}

void ADS::HandleRewardBasedVideoClosed() {
    if (!m_bIsInit || !m_bShowRewardAds) return;
    // Listeners run inside this dispatch, while the ready flag and the reward still describe
    // the video that just closed.
    CBaseEvent evt(m_bIsGetReward ? static_cast<int>(EVENT_ZAMO::ON_WatchAdsOK) : static_cast<int>(EVENT_ZAMO::ON_WatchAdsFail),
                   nullptr);
    EventManagerTable::Game_EventManager.DispatchEvent(evt);
    RequestRewardedVideo();
}

void ADS::ResetForNewGame() {
    m_bIsInit = false;
    m_bShowRewardAds = false;
    m_bIsRewardADSReady = false;
    m_bIsGetReward = false;
    m_rewardBasedVideo = nullptr;
    s_service = nullptr;
}

}  // namespace blockshot
