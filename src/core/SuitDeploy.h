#pragma once
#include "platform/scene/Math.h"

namespace engine {
class Sprite;
}

namespace blockshot {

// The look of a worn suit: its sprite (none when nothing of that kind is worn) and its size.
struct SuitDeploy {
    const engine::Sprite* sprite = nullptr;
    engine::Vector2 vec{};  // width, height
};

}  // namespace blockshot
