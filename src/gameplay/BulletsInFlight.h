#pragma once
#include <cstddef>
#include <vector>

namespace blockshot {

struct AttributeData;

// The most bullets a run can have in flight at once, worked out from the rules rather than
// seen in play, so that the pool's stock covers every run however far the player has levelled.
//
// A volley leaves at most once a frame, when the fire interval has run out, and holds three
// bullets with the "more" power-up (no suit adds any: suits change only the look). A bullet
// lives until it meets a block or the boundary above the field: at the longest, the whole
// height of the field at its slowest climb. Levels stand still within a run; only the speed
// power-up changes the figures, bringing volleys sooner and bullets faster, and bullets fired
// under it slow down when it ends. So each level counts at its boosted fire rate and its plain
// bullet speed.
//
// `attributes` as the player has them now (levels only grow); `fieldHeight` in field units;
// `frameSeconds` the shortest frame the game steps.
std::size_t MostBulletsInFlight(const std::vector<AttributeData>& attributes, float fieldHeight, float frameSeconds);

}  // namespace blockshot
