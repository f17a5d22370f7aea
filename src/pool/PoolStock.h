#pragma once
#include <cstddef>

namespace blockshot {

class GameDataManager;
class PoolManager;

// Fills the pool before the first frame with as many idle objects of each field key as play
// has out at once, so a run never builds an object (and never allocates) mid-frame. A run
// that needs more still gets them: the pool builds the extra ones then, as without a stock.
// The manager's lists of field objects get their room too.
void StockFieldObjects(PoolManager& pool, GameDataManager& data);

// Stocks of what plays under a node of the field, so those nodes make room for as many: the
// most seen out at once over ten minutes of autoplay, with room to spare (hit effects 6,
// sounds 4, pickups 4, block deaths 1), and one excellent per row at most.
inline constexpr std::size_t kHitEffectStock = 16;
inline constexpr std::size_t kSoundStock = 12;
inline constexpr std::size_t kPickupStock = 8;
inline constexpr std::size_t kBlockDeathStock = 8;
inline constexpr std::size_t kExcellentStock = 3;

// The most cells a row of the field lays out: every row has room for as many.
std::size_t WidestRow(const GameDataManager& data);

// The bullets a run can have out at once, on this screen, at the player's levels: the
// stock of the bullets' key. Frames as the desktop and headless runs step them; a browser on
// a faster display steps shorter ones, and past the stock the pool builds.
std::size_t BulletStock(const GameDataManager& data);

}  // namespace blockshot
