#include "gameplay/FieldLooks.h"

#include "core/GameDataManager.h"
#include "feedback/BlockFeedback.h"
#include "feedback/PickupFrame.h"
#include "gameplay/BulletMove.h"
#include "gameplay/EnemyMove.h"
#include "gameplay/EnemyUnit.h"
#include "gameplay/ItemUnit.h"
#include "gameplay/PlayerMove.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/DrawAhead.h"
#include "platform/ui/Image.h"
#include "pool/PoolKeys.h"
#include "pool/PoolManager.h"

namespace blockshot {

namespace {

// One idle object of the key, as its template lays it out; none if the pool holds none.
engine::GameObject* Idle(const PoolManager& pool, int key) {
    const auto found = pool.pools().find(key);
    return found == pool.pools().end() || found->second.empty() ? nullptr : found->second.back();
}

const engine::Sprite* SpriteOf(const engine::GameObject* object) {
    const engine::Image* image = object ? object->GetComponent<engine::Image>() : nullptr;
    return image ? image->sprite() : nullptr;
}

void NameBlocks(engine::DrawAhead& ahead, const GameDataManager& data, engine::GameObject& cell, engine::Vector2 screen) {
    engine::GameObject* block = cell.Find("Block");
    if (!block) return;
    engine::RectTransform& rect = block->transform();
    const engine::Vector2 asBuilt = rect.size();
    const std::vector<const engine::Sprite*>& sprites = data.m_bIsChristmas ? data.m_spritesChristmasEnemy : data.m_spritesEnemy;
    const engine::Sprite* star = SpriteOf(block->Find("node/Star"));
    // Looks only a block that shows its hits wears.
    const bool feedback = block->GetComponent<BlockFeedback>() != nullptr;
    engine::ResourceStore* store = cell.scene().services().resources;
    const engine::Sprite* cracks = store && feedback ? BlockFeedback::LoadCracks(*store) : nullptr;
    const engine::Sprite* weak = feedback && sprites.size() > EnemyUnit::kWeakSprite ? sprites[EnemyUnit::kWeakSprite] : nullptr;
    const std::span<const engine::Color> lights = feedback ? BlockFeedback::PlainFlashLights() : std::span<const engine::Color>{};
    for (const EnemyState& row : data.m_listEnemyState) {
        const engine::Vector2 box = EnemyMove::CellBox(screen, row);
        // What lies over the block is anchored to it: laid out at this size, the idle cell
        // measures it all.
        rect.SetSize(box);
        ahead.AddTree(*block);
        // Every picture, and in each step of a plain hit's flash; the weakened one cracked.
        for (const engine::Sprite* sprite : sprites) {
            ahead.Add(sprite, box);
            for (const engine::Color& light : lights) ahead.AddLook(sprite, box, nullptr, light);
        }
        ahead.AddLook(weak, box, cracks, {1.0f, 1.0f, 1.0f, 0.0f});
        for (const engine::Color& light : lights) ahead.AddLook(weak, box, cracks, light);
    }
    rect.SetSize(asBuilt);
    if (EnemyUnit::NarrowStar(screen)) ahead.Add(star, EnemyUnit::kNarrowStarSize);
}

void NamePickups(engine::DrawAhead& ahead, const GameDataManager& data, engine::GameObject& item, engine::Vector2 screen) {
    // A pickup in its ring is one copy of the pickup's picture with the ring reaching past it.
    engine::ResourceStore* store = item.scene().services().resources;
    const engine::Sprite* ring = store && item.GetComponent<PickupFrame>() ? PickupFrame::LoadRing(*store) : nullptr;
    const auto name = [&](const ItemDeploy& deploy) {
        const engine::Vector2 size = ItemUnit::SizeOn(screen, deploy);
        if (!ring) {
            ahead.Add(deploy.sprite, size);
            return;
        }
        const float diameter = PickupFrame::Diameter(size);
        ahead.AddLook(deploy.sprite, size, ring, {1.0f, 1.0f, 1.0f, 0.0f}, {diameter, diameter});
    };
    for (const engine::Sprite* sprite : data.m_spritesItem) {
        if (sprite) name(ItemUnit::PowerUp(sprite));
    }
    for (const engine::Sprite* sprite : data.m_spritesSuit) {
        if (sprite) name(ItemUnit::SuitPickup(sprite, data.m_listSuitData));
    }
}

void NameSuits(engine::DrawAhead& ahead, const GameDataManager& data, engine::Vector2 screen) {
    for (const SuitData& suit : data.m_listSuitData) {
        const SuitDeploy look{data.SuitSprite(suit.name), {suit.width, suit.height}};
        if (suit.type == SuitType::equip) {
            ahead.Add(look.sprite, PlayerMove::SizeOn(screen, look));
        } else {
            for (float angle : PlayerMove::kFanAngles) ahead.Add(look.sprite, BulletMove::SizeOn(screen, look), angle);
        }
    }
}

}  // namespace

void NameFieldLooksAhead(engine::DrawAhead& ahead, const GameDataManager& data, const PoolManager& pool, engine::Vector2 screen) {
    if (engine::GameObject* cell = Idle(pool, PoolKeys::Enemy)) NameBlocks(ahead, data, *cell, screen);
    for (int effect : {PoolKeys::CrumpleZone, PoolKeys::PlayerDeath, PoolKeys::Excellent, PoolKeys::Boom}) {
        if (engine::GameObject* idle = Idle(pool, effect)) ahead.AddTree(*idle);
    }
    if (engine::GameObject* item = Idle(pool, PoolKeys::Item)) NamePickups(ahead, data, *item, screen);
    NameSuits(ahead, data, screen);
}

}  // namespace blockshot
