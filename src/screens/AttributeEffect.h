#pragma once
#include <string>

namespace blockshot {

struct AttributeData;

// The one line an upgrade row shows: what the next level of `row` does, as the player will
// feel it, with the value now and after it ("damage per hit 3 → 4"). Worked out with the
// arithmetic the game applies (CombatFigures), never a second copy of it. Empty for an
// attribute the game gives no meaning.
std::string AttributeEffect(const AttributeData& row);

}  // namespace blockshot
