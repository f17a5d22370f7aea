#pragma once
#include <string>

#include "gameplay/ItemType.h"
#include "platform/scene/Math.h"

namespace engine {
class Sprite;
}

namespace blockshot {

// What a pickup is; its name also becomes the pickup object's name, by which the shooter
// tells pickups apart.
struct ItemDeploy {
    std::string name;
    ItemType type = ItemType::buff;
    const engine::Sprite* sprite = nullptr;
    engine::Vector2 size;  // design units for a screen 900 pixels wide
};

}  // namespace blockshot
