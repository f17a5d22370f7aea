#pragma once
#include <string_view>

namespace engine {

class RewardedVideo;

// The advertising service as the game needs it: initialise once with the app's identifier,
// then use its one rewarded-video object. Nothing is loaded or reported before Initialize.
class RewardedVideoService {
public:
    virtual ~RewardedVideoService() = default;

    virtual void Initialize(std::string_view appId) = 0;
    virtual bool isInitialized() const = 0;
    virtual RewardedVideo& rewardedVideo() = 0;
    // Delivers the notices that became due; the frame loop calls it once a frame, so every
    // notice arrives on the game thread at a known point of the frame.
    virtual void Poll() = 0;
};

}  // namespace engine
