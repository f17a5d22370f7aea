#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "FieldWorld.h"
#include "ads/ADS.h"
#include "core/AttributeData.h"
#include "core/GameDataManager.h"
#include "gameplay/BulletMove.h"
#include "gameplay/EnemyMove.h"
#include "gameplay/EnemyUnit.h"
#include "gameplay/FullMove.h"
#include "gameplay/ItemUnit.h"
#include "gameplay/PlayerMove.h"
#include "persistence/JsonSaver.h"
#include "persistence/PlayerCache.h"
#include "platform/physics/Collision2D.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/PointerEvents.h"
#include "pool/PoolKeys.h"
#include "pool/PoolManager.h"
#include "pool/PoolStock.h"

namespace blockshot::test {
namespace {

std::vector<engine::GameObject*> FlyingBullets(FieldWorld& world) {
    std::vector<engine::GameObject*> out;
    engine::GameObject& parent = world.Node("Game/Bullet");
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        if (parent.child(i)->activeSelf()) out.push_back(parent.child(i));
    }
    return out;
}

// A pickup object as the row leaves it; contacts are delivered by hand.
engine::GameObject& Pickup(FieldWorld& world, const std::string& name, ItemType type) {
    engine::GameObject& item = world.scene().CreateObject(name);
    item.SetTag("Item");
    item.transform().SetPosition({-5000.0f, -5000.0f, 0.0f});
    ItemUnit& unit = item.AddComponent<ItemUnit>();
    unit.m_itemDeploy.name = name;  // the pickup renames itself after this on its frames
    unit.m_itemDeploy.type = type;
    return item;
}

engine::Collision2D Touch(engine::GameObject& other, std::initializer_list<engine::Vector2> normals) {
    engine::Collision2D collision;
    collision.gameObject = &other;
    for (engine::Vector2 normal : normals) collision.points[collision.pointCount++] = {{0.0f, 0.0f}, normal};
    return collision;
}

// A run on a still field: nothing falls, the shooter fires only if asked.
struct StillRun {
    FieldWorld world;
    PlayerMove* shooter = nullptr;
    explicit StillRun(bool moving = false) {
        world.StartRun();
        world.Step();
        world.data().m_bIsMovement = moving;
        shooter = &world.Shooter();
    }
};

TEST(Shooter, FiresAtTheIntervalOnlyWhileTheRunMoves) {
    StillRun run(true);
    FieldWorld& world = run.world;
    world.data().m_fIntervalTime = 0.2f;
    std::vector<float> shots;
    std::size_t seen = FlyingBullets(world).size();
    while (world.scene().clock().time() < 1.0f) {
        world.Step();
        const std::size_t now = FlyingBullets(world).size();
        if (now > seen) shots.push_back(world.scene().clock().time());
        seen = now;
    }
    ASSERT_GE(shots.size(), 3u);
    for (std::size_t i = 1; i < shots.size(); ++i) {
        const float gap = shots[i] - shots[i - 1];
        EXPECT_GE(gap, 0.2f - 1e-4f);
        EXPECT_LT(gap, 0.2f + FieldWorld::kFrameTime + 1e-4f);
    }
    // A bullet leaves 30 pixels above the shooter's centre, straight up.
    // Once the run stops no shot leaves; those in flight may still meet a block.
    world.data().m_bIsMovement = false;
    const float stopped = world.scene().clock().time();
    while (world.scene().clock().time() < stopped + 0.5f) {
        world.Step();
        const std::size_t now = FlyingBullets(world).size();
        EXPECT_LE(now, seen) << "a shot at " << world.scene().clock().time() << " s";
        seen = now;
    }
}

// At 60 frames a second a shot waits whole frames: the first frame by which its interval has
// run out. Every gap between two shots must be that same number of frames (twelve for 0.2 s)
// at every speed level, in the first minute of a session or the tenth.
struct FireCase {
    int speedLevel;
    float sessionSeconds;  // how long the game has run before this stretch of fire
};

void PrintTo(const FireCase& c, std::ostream* os) { *os << "speed level " << c.speedLevel << " at " << c.sessionSeconds << " s"; }

class FireClock : public ::testing::TestWithParam<FireCase> {};

TEST_P(FireClock, EveryGapIsTheSameWholeNumberOfFrames) {
    const FireCase c = GetParam();
    StillRun run;
    FieldWorld& world = run.world;
    GameDataManager& data = world.data();
    for (AttributeData& row : data.m_listAttributeData) {
        if (row.name == "speed") row.level = c.speedLevel;
    }
    data.InitAttribute();
    if (c.sessionSeconds > 0.0f) world.Leap(c.sessionSeconds);
    data.m_fEnemyOrItemSpeed = 0.0f;  // the rows hold still above the shots
    data.m_bIsMovement = true;

    const float interval = data.m_fIntervalTime;
    const int expected = std::max(1, static_cast<int>(std::ceil(interval * 60.0 - 1e-3)));
    if (c.speedLevel == 0) {
        EXPECT_EQ(expected, 12);
    }
    std::vector<int> shotFrames;
    double last = run.shooter->m_time;
    for (int frame = 0; frame < 8 * expected + 2; ++frame) {
        world.Step();
        if (run.shooter->m_time != last) shotFrames.push_back(frame);
        last = run.shooter->m_time;
    }
    ASSERT_GE(shotFrames.size(), 6u) << "interval " << interval;
    for (std::size_t i = 1; i < shotFrames.size(); ++i) {
        EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], expected)
            << "interval " << interval << " s, shot " << i << ", " << c.sessionSeconds << " s into the session";
    }
}

INSTANTIATE_TEST_SUITE_P(LevelsAndSessions, FireClock,
                         ::testing::Values(FireCase{0, 0.0f}, FireCase{0, 60.0f}, FireCase{0, 600.0f}, FireCase{0, 3600.0f},
                                           FireCase{1, 600.0f}, FireCase{5, 0.0f}, FireCase{5, 600.0f}, FireCase{10, 600.0f},
                                           FireCase{17, 600.0f}, FireCase{25, 600.0f}, FireCase{34, 600.0f}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.speedLevel) + "At" +
                                    std::to_string(static_cast<int>(info.param.sessionSeconds)) + "s";
                         });

TEST(Shooter, MorePowerUpFiresAFanOfThree) {
    StillRun run(true);
    FieldWorld& world = run.world;
    run.shooter->OnCollisionEnter2D(Touch(Pickup(world, "more", ItemType::buff), {}));
    ASSERT_TRUE(run.shooter->m_bIsAddMore);
    const std::size_t before = FlyingBullets(world).size();
    world.AdvanceSeconds(0.25f);
    std::vector<engine::GameObject*> bullets = FlyingBullets(world);
    ASSERT_GE(bullets.size(), before + 3);
    std::vector<float> angles;
    for (std::size_t i = bullets.size() - 3; i < bullets.size(); ++i) angles.push_back(bullets[i]->transform().localRotation());
    EXPECT_EQ(angles, (std::vector<float>{-6.0f, 0.0f, 6.0f}));
}

// The bullet stock follows from the rules: at every speed level a player can reach, with the
// fan on and the speed power-up ending while its fast volleys are in flight, over an empty
// field (nothing stops a bullet short of the top), the pool never has to build a bullet. The
// levels around the first one that fires every frame are the worst; far past it, bullets are
// faster and fewer.
struct StockCase {
    engine::Vector2 screen;
    int speedLevel;
};

void PrintTo(const StockCase& c, std::ostream* os) { *os << c.screen.x << " x " << c.screen.y << ", speed level " << c.speedLevel; }

class BulletStockAt : public ::testing::TestWithParam<StockCase> {};

TEST_P(BulletStockAt, TheFastestVolleysOverAnEmptyFieldNeverRunThePoolDry) {
    const StockCase c = GetParam();
    FieldWorld world(c.screen);
    GameDataManager& data = world.data();
    const std::size_t stock = BulletStock(data);  // as the pool was stocked at the boot, at level 0
    for (AttributeData& row : data.m_listAttributeData) {
        if (row.name == "speed") row.level = c.speedLevel;
    }
    data.InitAttribute();  // as the upgrade screen leaves them
    world.StartRun();
    data.m_fEnemyOrItemSpeed = 0.0f;
    for (int i = 0; i < 3; ++i) world.Row(i).transform().Translate({0.0f, 100000.0f, 0.0f});  // far above the shots
    PlayerMove& shooter = world.Shooter();
    shooter.OnCollisionEnter2D(Touch(Pickup(world, "more", ItemType::buff), {}));
    shooter.OnCollisionEnter2D(Touch(Pickup(world, "speed", ItemType::buff), {}));
    ASSERT_TRUE(shooter.m_bIsAddMore && shooter.m_bIsAddSpeed);
    // The speed power-up ends half a second in, its volleys still climbing, now slower.
    shooter.m_addSpeedTime -= GameDataManager::m_fItemTime - 0.5f;

    std::size_t most = 0;
    for (int frame = 0; frame < 150; ++frame) {
        shooter.m_addMoreTime = world.scene().clock().time();
        world.Step();
        most = std::max(most, FlyingBullets(world).size());
    }
    EXPECT_FALSE(shooter.m_bIsAddSpeed) << "the power-up ended during the volleys";
    EXPECT_LE(data.m_listObjBullet.size(), stock) << "bullets built past the stock; at most " << most << " in flight at once";
}

INSTANTIATE_TEST_SUITE_P(WorstCases, BulletStockAt,
                         ::testing::Values(StockCase{{1080.0f, 1920.0f}, 0}, StockCase{{1080.0f, 1920.0f}, 10},
                                           StockCase{{1080.0f, 1920.0f}, 11}, StockCase{{1080.0f, 1920.0f}, 12},
                                           StockCase{{1080.0f, 1920.0f}, 60}, StockCase{{720.0f, 1560.0f}, 11},
                                           StockCase{{1440.0f, 1920.0f}, 11}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.screen.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.screen.y)) + "Level" +
                                    std::to_string(info.param.speedLevel);
                         });

TEST(Shooter, AttackPowerUpLastsTwelveSecondsFromTheLastPickup) {
    StillRun run;
    FieldWorld& world = run.world;
    GameDataManager& data = world.data();
    data.m_iBulletAttack = 5;
    engine::GameObject& attack = Pickup(world, "attack", ItemType::buff);
    run.shooter->OnCollisionEnter2D(Touch(attack, {}));
    EXPECT_EQ(data.m_iBulletAttack, 10);
    world.AdvanceSeconds(6.0f);
    run.shooter->OnCollisionEnter2D(Touch(attack, {}));
    EXPECT_EQ(data.m_iBulletAttack, 10);  // doubled once
    world.AdvanceSeconds(11.9f);
    EXPECT_EQ(data.m_iBulletAttack, 10);
    world.AdvanceSeconds(0.2f);
    EXPECT_EQ(data.m_iBulletAttack, 5);
}

TEST(Shooter, SpeedPowerUpUsesTheFiguresCapturedAtActivation) {
    StillRun run;
    FieldWorld& world = run.world;
    GameDataManager& data = world.data();
    const float speed = GameDataManager::m_fBulletSpeed;
    const float interval = data.m_fIntervalTime;
    ASSERT_EQ(run.shooter->m_fTempSpeed, speed);
    engine::GameObject& pickup = Pickup(world, "speed", ItemType::buff);
    run.shooter->OnCollisionEnter2D(Touch(pickup, {}));
    run.shooter->OnCollisionEnter2D(Touch(pickup, {}));
    EXPECT_FLOAT_EQ(GameDataManager::m_fBulletSpeed, speed * 1.5f);
    EXPECT_FLOAT_EQ(data.m_fIntervalTime, interval * 0.8f);
    world.AdvanceSeconds(12.1f);
    EXPECT_FLOAT_EQ(GameDataManager::m_fBulletSpeed, speed);
    EXPECT_FLOAT_EQ(data.m_fIntervalTime, interval);
}

TEST(Shooter, SuitPickupDressesTheShooterForTwelveSeconds) {
    StillRun run;
    FieldWorld& world = run.world;
    run.shooter->OnCollisionEnter2D(Touch(Pickup(world, "102", ItemType::equip), {}));
    ASSERT_NE(PlayerMove::m_suitDeploy.sprite, nullptr);
    EXPECT_EQ(PlayerMove::m_suitDeploy.sprite->name(), "102");
    // 1080 / 900 x 200 x 240 x 0.5
    EXPECT_NEAR(run.shooter->transform().size().x, 120.0f, 0.01f);
    EXPECT_NEAR(run.shooter->transform().size().y, 144.0f, 0.01f);
    world.AdvanceSeconds(12.1f);
    EXPECT_EQ(PlayerMove::m_suitDeploy.sprite->name(), "101");

    run.shooter->OnCollisionEnter2D(Touch(Pickup(world, "203", ItemType::weapon), {}));
    EXPECT_FALSE(BulletMove::m_bIsInit);
    EXPECT_EQ(BulletMove::m_suitDeploy.sprite->name(), "203");
    // A name that is no suit changes nothing.
    run.shooter->OnCollisionEnter2D(Touch(Pickup(world, "999", ItemType::equip), {}));
    EXPECT_EQ(PlayerMove::m_suitDeploy.sprite->name(), "101");
}

struct DragCase {
    const char* what;
    float dx;
    bool wallOnLeft;
    bool moving;
    float expectedShift;  // from the middle
};

class Drag : public ::testing::TestWithParam<DragCase> {};

TEST_P(Drag, MovesTheShooterSidewaysOneToOne) {
    const DragCase& c = GetParam();
    StillRun run(c.moving);
    FieldWorld& world = run.world;
    FullMove& touch = *world.Node("Game/Touch").GetComponent<FullMove>();
    engine::GameObject& container = world.Node("Game/Player");
    const engine::Vector3 start = container.transform().position();
    ASSERT_NEAR(start.x, 540.0f, 0.01f);
    PlayerMove::m_bIsLeft = true;
    PlayerMove::m_bIsRight = !c.wallOnLeft;

    engine::PointerEventData event;
    event.position = {500.0f, 800.0f};
    touch.OnPointerDown(event);
    event.position = {500.0f + c.dx, 900.0f};  // vertical travel never counts
    touch.OnDrag(event);
    EXPECT_NEAR(container.transform().position().x, 540.0f + c.expectedShift, 0.01f) << c.what;
    EXPECT_EQ(container.transform().position().y, start.y);
}

INSTANTIATE_TEST_SUITE_P(Cases, Drag,
                         ::testing::Values(DragCase{"right", 35.0f, false, true, 35.0f},
                                           DragCase{"left", -35.0f, false, true, -35.0f},
                                           DragCase{"past the right edge", 2000.0f, false, true, 480.0f},
                                           DragCase{"past the left edge", -2000.0f, false, true, -480.0f},
                                           DragCase{"left into a wall", -35.0f, true, true, 0.0f},
                                           DragCase{"right away from a wall", 35.0f, true, true, 35.0f},
                                           DragCase{"after the run", 35.0f, false, false, 0.0f}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// The container pinned at an edge must still answer a drag back inwards: the clamp and the
// band test have to agree on where the edge is after the field's transforms round it.
class DragPastEdge : public ::testing::TestWithParam<float> {};

TEST_P(DragPastEdge, ThenMovesBackInwards) {
    const float width = GetParam();
    FieldWorld world({width, width * 16.0f / 9.0f});
    world.StartRun();
    world.Step();
    FullMove& touch = *world.Node("Game/Touch").GetComponent<FullMove>();
    engine::RectTransform& container = world.Node("Game/Player").transform();
    const float half = container.size().x * 0.5f;

    struct Edge {
        const char* name;
        float outwards;  // sign of a drag past this edge
        float pinnedAt;
    };
    for (const Edge edge : {Edge{"left", -1.0f, half}, Edge{"right", 1.0f, width - half}}) {
        for (int round = 0; round < 2; ++round) {  // pinned twice in a row, then back again
            engine::PointerEventData event;
            event.position = {width * 0.5f, 800.0f};
            touch.OnPointerDown(event);
            event.position.x += edge.outwards * 3.0f * width;
            touch.OnDrag(event);
            EXPECT_NEAR(container.position().x, edge.pinnedAt, 0.01f) << edge.name;
            world.Step();  // the probes run between drag events
            event.position.x -= edge.outwards * 40.0f;
            touch.OnDrag(event);
            EXPECT_NEAR(container.position().x, edge.pinnedAt - edge.outwards * 40.0f, 0.01f)
                << edge.name << " edge, round " << round;
            world.Step();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, DragPastEdge, ::testing::Values(1080.0f, 1000.0f, 750.0f, 1284.0f, 1440.0f, 720.0f, 540.0f),
                         [](const auto& info) { return "W" + std::to_string(static_cast<int>(info.param)); });

// The shooter's distances and its bullets' speed are field units, scaled with the width: a
// bullet leaves 30 units above the shooter's centre and flies the same share of the screen
// per second at every size, and the wall probes reach 60 units.
class ShooterAtWidth : public ::testing::TestWithParam<float> {};

TEST_P(ShooterAtWidth, MuzzleBulletSpeedAndProbesFollowTheWidth) {
    const float width = GetParam();
    const float s = width / 1080.0f;
    FieldWorld world({width, width * 16.0f / 9.0f});
    world.StartRun();
    world.Step();
    GameDataManager& data = world.data();
    data.m_fEnemyOrItemSpeed = 0.0f;  // keep the rows above, out of the bullets' way
    PlayerMove& shooter = world.Shooter();
    const std::size_t before = FlyingBullets(world).size();
    engine::GameObject* bullet = nullptr;
    for (int frame = 0; frame < 30 && !bullet; ++frame) {
        world.Step();
        const std::vector<engine::GameObject*> flying = FlyingBullets(world);
        if (flying.size() > before) bullet = flying.back();
    }
    ASSERT_NE(bullet, nullptr);
    const float step = GameDataManager::m_fBulletSpeed * s * FieldWorld::kFrameTime;
    const float first = bullet->transform().position().y;
    const float above = first - shooter.transform().position().y;
    EXPECT_GE(above, 30.0f * s - 0.01f);
    EXPECT_LE(above, 30.0f * s + step + 0.01f);
    world.Step();
    EXPECT_NEAR(bullet->transform().position().y - first, step, 0.01f * s);

    struct Wall {
        float gap;  // from the left wall's surface to the shooter's centre, in field units
        bool probed;
    };
    engine::RectTransform& container = world.Node("Game/Player").transform();
    for (const Wall wall : {Wall{50.0f, true}, Wall{70.0f, false}}) {
        const engine::Vector3 at = container.position();
        container.SetPosition({wall.gap * s, at.y, at.z});
        world.Step();
        EXPECT_EQ(PlayerMove::m_bIsRight, !wall.probed) << wall.gap;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, ShooterAtWidth, ::testing::Values(1080.0f, 720.0f, 2160.0f),
                         [](const auto& info) { return "W" + std::to_string(static_cast<int>(info.param)); });

struct ContactCase {
    std::vector<engine::Vector2> normals;
    int deaths;
};

class BlockContact : public ::testing::TestWithParam<ContactCase> {};

TEST_P(BlockContact, OnlyABlockFromAboveKillsTheShooter) {
    StillRun run(true);
    FieldWorld& world = run.world;
    engine::GameObject& block = *world.Row(0).ActiveUnits().front()->gameObject().parent()->child(0);
    engine::Collision2D collision;
    collision.gameObject = &block;
    for (engine::Vector2 normal : GetParam().normals) collision.points[collision.pointCount++] = {{0.0f, 0.0f}, normal};
    run.shooter->OnCollisionEnter2D(collision);
    EXPECT_EQ(world.data().m_iDeathCount, GetParam().deaths);
    EXPECT_EQ(world.data().m_bIsMovement, GetParam().deaths == 0);
    EXPECT_EQ(world.Node("Game/Player").activeSelf(), GetParam().deaths == 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockContact,
                         ::testing::Values(ContactCase{{{0.0f, -1.0f}}, 1}, ContactCase{{{0.3f, -0.95f}}, 1},
                                           ContactCase{{{0.0f, -0.9f}}, 0}, ContactCase{{{-1.0f, 0.0f}}, 0},
                                           ContactCase{{{0.0f, 1.0f}}, 0},
                                           ContactCase{{{0.0f, -1.0f}, {0.0f, -1.0f}}, 1}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Blocks that cannot be hurt come down onto the shooter: the real contact ends the run, the
// score is banked 0.3 s later (no video ready) and the field goes back to the pool.
TEST(RunEnd, ABlockLandingOnTheShooterEndsTheRunAndClearsTheField) {
    FieldWorld world;
    world.StartRun();
    GameDataManager& data = world.data();
    data.m_iBulletAttack = 0;
    data.m_playerData.m_fGrossScore = 100.0f;
    data.m_playerData.m_fCumulativeScore = 500.0f;
    data.m_fCurScore = 40.0f;
    ADS::m_bIsRewardADSReady = false;
    for (int frame = 0; frame < 60 * 6 && data.m_bIsMovement; ++frame) world.Step();
    ASSERT_FALSE(data.m_bIsMovement) << "no block came down onto the shooter";
    EXPECT_EQ(data.m_iDeathCount, 1);
    EXPECT_FALSE(world.Node("Game/Player").activeSelf());
    EXPECT_TRUE(FlyingBullets(world).empty());
    EXPECT_FALSE(data.m_listObjEnemy.empty());

    world.AdvanceSeconds(0.25f);
    EXPECT_EQ(data.m_playerData.m_fGrossScore, 100.0f);  // not yet
    world.AdvanceSeconds(0.1f);
    EXPECT_EQ(data.m_playerData.m_fGrossScore, 140.0f);
    EXPECT_EQ(data.m_playerData.m_fCumulativeScore, 540.0f);
    EXPECT_EQ(data.m_fCurScore, 0.0f);
    // The close of the run saved: the file on disk holds the new totals.
    const PlayerCache saved = JsonSaver::GetData<PlayerCache>(data.GetDataPath() + "/GameInfo.txt");
    EXPECT_EQ(saved.m_fGrossScore, 140.0f);
    EXPECT_EQ(saved.m_fCumulativeScore, 540.0f);

    // Every block went back to the pool with its cell; effects and pickups too.
    for (int b = 0; b < 3; ++b) EXPECT_TRUE(world.Row(b).ActiveUnits().empty());
    const auto& pools = PoolManager::Instacne()->pools();
    EXPECT_EQ(pools.at(PoolKeys::Enemy).size(), 3 * data.m_listEnemyState[1].count.size());
    for (engine::GameObject* effect : data.m_listObjExcellent) EXPECT_FALSE(effect->activeSelf());
    for (engine::GameObject* item : data.m_listObjItem) EXPECT_FALSE(item->activeSelf());
}

TEST(RunEnd, SecondDeathClosesTheRunAfterPointSevenSeconds) {
    StillRun run(true);
    FieldWorld& world = run.world;
    GameDataManager& data = world.data();
    data.m_iDeathCount = 1;
    ADS::m_bIsRewardADSReady = true;  // ignored on an even death
    data.m_fCurScore = 10.0f;
    engine::GameObject& block = *world.Row(0).ActiveUnits().front()->gameObject().parent()->child(0);
    run.shooter->OnCollisionEnter2D(Touch(block, {{0.0f, -1.0f}}));
    world.AdvanceSeconds(0.65f);
    EXPECT_EQ(data.m_fCurScore, 10.0f);
    world.AdvanceSeconds(0.1f);
    EXPECT_EQ(data.m_fCurScore, 0.0f);
    EXPECT_EQ(data.m_playerData.m_fGrossScore, 10.0f);
}

}  // namespace
}  // namespace blockshot::test
