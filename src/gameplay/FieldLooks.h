#pragma once
#include "platform/scene/Math.h"

namespace engine {
class DrawAhead;
}

namespace blockshot {

class GameDataManager;
class PoolManager;

// Names to the renderer every look the play field can take on a screen of this size, at the
// sizes play lays them out at: blocks of every row definition with what they show over
// themselves and their death, the effects, pickups of every power-up and suit with their ring,
// the shooter and its bullets in every suit and the bullets' fan turns. Called once the pool
// is stocked (its idle objects are the field's own templates, laid out); so the copies are
// made while the menu shows, not in the frame of a run that first shows one.
void NameFieldLooksAhead(engine::DrawAhead& ahead, const GameDataManager& data, const PoolManager& pool, engine::Vector2 screen);

}  // namespace blockshot
