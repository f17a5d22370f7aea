#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FieldWorld.h"
#include "core/GameDataManager.h"
#include "gameplay/BulletMove.h"
#include "gameplay/EnemyMove.h"
#include "gameplay/ItemUnit.h"
#include "gameplay/PlayerMove.h"
#include "platform/device/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/Scene.h"

namespace blockshot::test {
namespace {

struct Still {
    FieldWorld world;
    Still() {
        world.StartRun();
        world.Step();
        world.data().m_bIsMovement = false;
    }
};

TEST(Pickup, PlacementFollowsItsDrawsInOrder) {
    Still field;
    FieldWorld& world = field.world;
    GameDataManager& data = world.data();
    EnemyMove& row = world.Row(1);
    int placed = 0;
    for (int attempt = 0; attempt < 40; ++attempt) {
        engine::Random expected = world.random();
        const std::size_t itemsBefore = data.m_listObjItem.size();
        row.SetItem();
        if (expected.RangeInclusive(0, 99) > 30) {
            EXPECT_EQ(data.m_listObjItem.size(), itemsBefore);
            continue;
        }
        ++placed;
        const float x = expected.Range(-460.0f, 460.0f);
        const float y = expected.Range(400.0f, 1000.0f);
        // The last placed pickup is the one taken from the pool just now.
        engine::GameObject* item = nullptr;
        for (engine::GameObject* candidate : data.m_listObjItem) {
            if (candidate->activeSelf() && candidate->GetComponent<ItemUnit>()->m_bIs) item = candidate;
        }
        ASSERT_NE(item, nullptr);
        const engine::Vector3 offset = item->transform().position() - row.transform().position();
        EXPECT_NEAR(offset.x, x, 0.01f);
        EXPECT_NEAR(offset.y, y, 0.01f);
        EXPECT_EQ(item->parent(), row.gameObject().parent());
        const ItemDeploy& deploy = item->GetComponent<ItemUnit>()->m_itemDeploy;
        if (expected.RangeInclusive(0, 99) < 80) {
            const engine::Sprite* sprite = data.m_spritesItem[static_cast<std::size_t>(expected.RangeInclusive(0, 2))];
            EXPECT_EQ(deploy.name, sprite->name());
            EXPECT_EQ(deploy.type, ItemType::buff);
            EXPECT_EQ(deploy.size, (engine::Vector2{128.0f, 128.0f}));
        } else {
            EXPECT_NE(deploy.type, ItemType::buff) << deploy.name;
        }
        // Hand it back so the next placement starts from an empty field.
        world.Step();
        item->GetComponent<ItemUnit>()->OnTriggerEnter2D(*world.Node("Game/Down").GetComponent<engine::BoxCollider2D>());
    }
    EXPECT_GT(placed, 0);
}

TEST(Pickup, SuitDrawnThatIsWornIsShiftedByTwo) {
    Still field;
    GameDataManager& data = field.world.data();
    EnemyMove& row = field.world.Row(0);
    const std::size_t length = data.m_spritesSuit.size();
    ASSERT_GE(length, 4u);
    // Wear sprites 0 and 1 and force the suit branch by searching a seed state that draws
    // one of them.
    PlayerMove::m_suitDeploy.sprite = data.m_spritesSuit[0];
    BulletMove::m_suitDeploy.sprite = data.m_spritesSuit[1];
    for (int attempt = 0; attempt < 400; ++attempt) {
        engine::Random expected = field.world.random();
        if (expected.RangeInclusive(0, 99) > 30) {
            field.world.random().RangeInclusive(0, 99);
            continue;
        }
        expected.Range(0.0f, 1.0f);
        expected.Range(0.0f, 1.0f);
        if (expected.RangeInclusive(0, 99) < 80) {
            row.SetItem();
            continue;
        }
        const int r = expected.RangeInclusive(0, static_cast<int>(length) - 1);
        row.SetItem();
        engine::GameObject* item = data.m_listObjItem.back();
        const std::string& name = item->GetComponent<ItemUnit>()->m_itemDeploy.name;
        const std::size_t wanted = r <= 1 ? static_cast<std::size_t>(r + 2) : static_cast<std::size_t>(r);
        EXPECT_EQ(name, data.m_spritesSuit[wanted]->name()) << "drawn " << r;
        if (r <= 1) return;
    }
    GTEST_SKIP() << "no worn suit drawn in 400 placements";
}

struct SizeCase {
    ItemType type;
    engine::Vector2 size;
    engine::Vector2 expected;
};

class PickupSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PickupSize, ScalesWithTheScreenAndShrinksSuits) {
    Still field;
    engine::GameObject& object = field.world.scene().CreateObject("pickup");
    ItemUnit& item = object.AddComponent<ItemUnit>();
    item.m_itemDeploy = ItemDeploy{"speed", GetParam().type, nullptr, GetParam().size};
    field.world.Step();
    EXPECT_EQ(object.name(), "speed");
    EXPECT_NEAR(object.transform().size().x, GetParam().expected.x, 0.01f);
    EXPECT_NEAR(object.transform().size().y, GetParam().expected.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PickupSize,
                         ::testing::Values(SizeCase{ItemType::buff, {128.0f, 128.0f}, {153.6f, 153.6f}},
                                           SizeCase{ItemType::equip, {200.0f, 240.0f}, {144.0f, 172.8f}},
                                           SizeCase{ItemType::weapon, {60.0f, 100.0f}, {43.2f, 72.0f}}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Pickup, FallsWithTheRunAndLeavesAtTheShooter) {
    FieldWorld world;
    world.StartRun();
    world.Step();
    GameDataManager& data = world.data();
    engine::GameObject& object = world.scene().CreateObject("attack");
    object.SetTag("Item");
    object.AddComponent<ItemUnit>().m_itemDeploy = ItemDeploy{"attack", ItemType::buff, nullptr, {128.0f, 128.0f}};
    object.transform().SetPosition({-3000.0f, 1000.0f, 0.0f});
    world.Step();
    const float y = object.transform().position().y;
    world.Step(10);
    EXPECT_NEAR(object.transform().position().y, y - 10 * data.m_fEnemyOrItemSpeed * 0.02f, 0.01f);

    engine::Collision2D touch;
    touch.gameObject = &world.Node("Game/Player/PlayerMove");
    object.GetComponent<ItemUnit>()->OnCollisionEnter2D(touch);
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(object.transform().localPosition(), (engine::Vector3{1000.0f, 1000.0f, 0.0f}));
}

}  // namespace
}  // namespace blockshot::test
