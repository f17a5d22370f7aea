#pragma once

namespace engine {

// The choices that decide a rewarded video's fate from outside the game: the network
// delivers or fails a load, the viewer sits through the countdown or closes the video.
enum class AdDecision { Load, Fail, Earn, Close };

}  // namespace engine
