#pragma once
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace engine {
class Random;
}

namespace blockshot {

class GameDataManager;
class PoolManager;

// The few things every field component reaches: the logical screen, the game's randomness,
// the single instances and one-shot sounds.
namespace Field {

// The logical screen in pixels (the play field's world space).
engine::Vector2 ScreenSize(const engine::Component& component);

// Positions, distances and speeds on the field are written for a field this many pixels wide.
constexpr float kReferenceWidth = 1080.0f;
// Pixels per field unit: the screen width over the reference width. Rows, bullets and pickups
// move and stand in field units times this, so the field plays alike at every portrait size
// (sizes follow the width the same way); at 1080 wide it is exactly 1.
float Scale(const engine::Component& component);
engine::Random& Random(const engine::Component& component);
GameDataManager& Data();
PoolManager& Pool();
// A one-shot sound at the main volume; silent when the scene has no audio controller.
void PlaySound(std::string_view name);

}  // namespace Field

}  // namespace blockshot
