#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/ads/AdRequest.h"

namespace engine {

// What a viewer earns; the game reads neither field.
struct Reward {
    std::string type;
    double amount = 0.0;
};

// The service's single rewarded-video object. Notices are called on the game thread, from
// RewardedVideoService::Poll, never from inside Load/Show or from another thread. A video that
// earned its reward sends onRewarded before onClosed.
class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;

    // Starts loading a video for the unit; onLoaded or onFailedToLoad follows.
    virtual void Load(const AdRequest& request, std::string_view unitId) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded video; does nothing when none is loaded.
    virtual void Show() = 0;

    std::function<void()> onLoaded;
    std::function<void(const Reward&)> onRewarded;
    std::function<void()> onClosed;
    std::function<void(std::string_view message)> onFailedToLoad;
};

}  // namespace engine
