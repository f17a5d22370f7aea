#pragma once
#include "platform/scene/Component.h"

namespace blockshot {

// A short field effect (hit, shooter death, excellent, block death): plays its sound when it
// shows up and goes back to the pool when its animation has played.
class CrumpleZone : public engine::Component {
public:
    static constexpr std::string_view kEndEvent = "SetCrumpleZoneAnimation";

    // Resets the animation to idle and hands the effect back to the pool.
    void SetCrumpleZoneAnimation();

    void OnAnimationEvent(std::string_view eventName) override;

protected:
    void OnEnable() override;
};

}  // namespace blockshot
