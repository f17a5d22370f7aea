#pragma once
#include <string>

#include "platform/scene/Math.h"

namespace engine {
class Sprite;
}

namespace blockshot {

// What a row hands a block before initialising it.
struct EnemyAttribute {
    float HP = 0.0f;
    int index = 0;         // cell index in the row, 1..5 (0 for a run's starting rows)
    std::string id;        // the row definition's entry; "0" is an empty, invisible slot
    engine::Vector2 size;  // rect and collision box, pixels
    const engine::Sprite* sprite = nullptr;
    bool star = false;
};

}  // namespace blockshot
