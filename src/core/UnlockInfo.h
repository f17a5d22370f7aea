#pragma once
#include <string>

#include "core/UnlockType.h"
#include "platform/scene/Math.h"

namespace engine {
class Sprite;
}

namespace blockshot {

// What the suit screen hands to the unlock tips screen about a locked suit.
struct UnlockInfo {
    std::string name;                    // finds the suit in the suit list
    const engine::Sprite* icon = nullptr;
    engine::Vector2 size{};              // icon size in pixels
    UnlockType type = UnlockType::score;
    float progress = 0.0f;               // lifetime score or videos watched so far
    float data = 0.0f;                   // the goal
};

}  // namespace blockshot
