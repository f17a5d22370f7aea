#include "platform/replay/ReplayPlayer.h"

#include "platform/ads/LocalRewardedVideoService.h"
#include "platform/ui/EventSystem.h"

namespace engine {

float ReplayPlayer::Feed(long long frame, EventSystem& events, LocalRewardedVideoService& ads) {
    const std::vector<ReplayEvent>& list = m_replay.events;
    for (; m_next < list.size() && list[m_next].frame <= frame; ++m_next) {
        const ReplayEvent& event = list[m_next];
        switch (event.kind) {
            case ReplayEvent::Kind::FrameTime: m_frameTime = event.frameTime; break;
            case ReplayEvent::Kind::Input: events.Post(event.input); break;
            case ReplayEvent::Kind::Ad: ads.Decide(event.ad); break;
        }
    }
    return m_frameTime;
}

}  // namespace engine
