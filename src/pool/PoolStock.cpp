#include "pool/PoolStock.h"

#include <algorithm>
#include <cstddef>

#include "core/GameDataManager.h"
#include "gameplay/BulletsInFlight.h"
#include "gameplay/Field.h"
#include "platform/app/FrameTimer.h"
#include "pool/PoolKeys.h"
#include "pool/PoolManager.h"

namespace blockshot {

namespace {

// The field lays out three rows; every slot of a row, empty or not, holds a cell.
constexpr std::size_t kRows = 3;

// Bullets follow from the rules (MostBulletsInFlight). Shooter deaths: 1 seen at once, with
// room to spare.
constexpr std::size_t kShooterDeaths = 2;
static_assert(kExcellentStock == kRows);
// The blocks' list is never emptied: every shooter death appends the field's blocks again.
// Room for this many deaths is made at once; past them it grows as vectors do.
constexpr std::size_t kDeathsListed = 256;

void StockIfLoaded(PoolManager& pool, int key, const engine::Template* tpl, std::size_t count) {
    if (tpl) pool.Stock(key, *tpl, count);
}

}  // namespace

std::size_t WidestRow(const GameDataManager& data) {
    std::size_t widest = 0;
    for (const EnemyState& row : data.m_listEnemyState) widest = std::max(widest, row.count.size());
    return widest;
}

std::size_t BulletStock(const GameDataManager& data) {
    const engine::Vector2 screen = Field::ScreenSize(data);
    return MostBulletsInFlight(data.m_listAttributeData, screen.y / Field::Scale(data), engine::FrameTimer::kNominal);
}

void StockFieldObjects(PoolManager& pool, GameDataManager& data) {
    const std::size_t bullets = BulletStock(data);
    const std::size_t cells = kRows * WidestRow(data);
    StockIfLoaded(pool, PoolKeys::Enemy, data.m_pfbEnemy, cells);
    StockIfLoaded(pool, PoolKeys::Bullet, data.m_pfbBullet, bullets);
    StockIfLoaded(pool, PoolKeys::CrumpleZone, data.m_pfbCrumpleZone, kHitEffectStock);
    StockIfLoaded(pool, PoolKeys::PlayerDeath, data.m_pfbPlayerDeath, kShooterDeaths);
    StockIfLoaded(pool, PoolKeys::Item, data.m_pfbItem, kPickupStock);
    StockIfLoaded(pool, PoolKeys::Sound, data.m_pfbSound, kSoundStock);
    StockIfLoaded(pool, PoolKeys::Excellent, data.m_pfbExcellent, kExcellentStock);
    StockIfLoaded(pool, PoolKeys::Boom, data.m_pfbBoom, kBlockDeathStock);

    data.m_listObjEnemy.reserve(cells * kDeathsListed);
    // The others list each object once, and the stock is what a run has out.
    data.m_listObjBullet.reserve(bullets);
    data.m_listObjItem.reserve(kPickupStock);
    data.m_listObjExcellent.reserve(kShooterDeaths + kExcellentStock + kBlockDeathStock);
}

}  // namespace blockshot
