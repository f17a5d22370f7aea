/*
 * Checks which layers may touch each other in the physics world and when a change to that takes
 * effect. The tests set ignored pairs on Physics2D, place overlapping boxes, step the scene and
 * count the contacts each box's log received. Logs keep adding up over a test, so a count that
 * rises by one means a contact began anew. Rays are tested apart, since they go by a mask of their
 * own.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "PhysicsTestScene.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr int kBlocks = 11;
constexpr int kBullets = 12;
constexpr int kPickups = 13;

// Says which box of a pair is a trigger; the four combinations cover both orders of the mixed
// case.
struct Pairing {
    const char* name;
    bool aTrigger;
    bool bTrigger;
};

class IgnoredLayersTest : public ::testing::TestWithParam<Pairing> {};

// Two overlapping boxes on each of three layer pairs; only the ignored pair stays silent, and
// which way round the pair was given does not matter.
TEST_P(IgnoredLayersTest, IgnoredPairsNeverMeetOthersStillDo) {
    const Pairing p = GetParam();
    PhysicsScene ps;
    ps.physics.IgnoreLayerCollision(kPickups, kBullets);
    // In each pair the centres lie 40 apart and the boxes are 100 wide, so they overlap by 60 from
    // the start and nothing has to move.
    GameObject& bullet = ps.Box("bullet", {300, 300}, {100, 100}, p.aTrigger, 0, kBullets);
    GameObject& pickup = ps.Box("pickup", {340, 300}, {100, 100}, p.bTrigger, 0, kPickups);
    GameObject& bullet2 = ps.Box("bullet2", {700, 300}, {100, 100}, p.aTrigger, 0, kBullets);
    GameObject& block = ps.Box("block", {740, 300}, {100, 100}, p.bTrigger, 0, kBlocks);
    // Both boxes are on the pickup layer, which is half of the ignored pair; they must still meet,
    // as the pair of pickups with pickups was not ignored.
    GameObject& pickup2 = ps.Box("pickup2", {300, 900}, {100, 100}, p.aTrigger, 0, kPickups);
    GameObject& pickup3 = ps.Box("pickup3", {340, 900}, {100, 100}, p.bTrigger, 0, kPickups);
    ps.Step(3);

    for (GameObject* o : {&bullet, &pickup}) {
        EXPECT_TRUE(PhysicsScene::Log(*o).collisions.empty()) << o->name();
        EXPECT_TRUE(PhysicsScene::Log(*o).triggers.empty()) << o->name();
    }
    // One trigger is enough to turn the meeting into a trigger event for both sides.
    const bool trigger = p.aTrigger || p.bTrigger;
    for (GameObject* o : {&bullet2, &block, &pickup2, &pickup3}) {
        const ContactLog& log = PhysicsScene::Log(*o);
        // Still one after three steps, because a lasting contact is reported when it begins and
        // not again.
        EXPECT_EQ(log.collisions.size() + log.triggers.size(), 1u) << o->name();
        EXPECT_EQ(log.triggers.size(), trigger ? 1u : 0u) << o->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Layers, IgnoredLayersTest,
                         ::testing::Values(Pairing{"Solid", false, false}, Pairing{"TriggerAndSolid", true, false},
                                           Pairing{"SolidAndTrigger", false, true}, Pairing{"Triggers", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Layers, TheMatrixIsSymmetricAndStartsOpen) {
    Physics2D physics;
    for (int a = 0; a < Physics2D::kLayerCount; ++a) {
        for (int b = 0; b < Physics2D::kLayerCount; ++b) ASSERT_FALSE(physics.GetIgnoreLayerCollision(a, b));
    }
    physics.IgnoreLayerCollision(12, 13);
    physics.IgnoreLayerCollision(31, 31);
    physics.IgnoreLayerCollision(0, 31);
    // Scanning the whole matrix also catches a call that marks a cell it should not. The three
    // calls give five marked cells: two each for 12/13 and 0/31, and one for 31/31.
    for (int a = 0; a < Physics2D::kLayerCount; ++a) {
        for (int b = 0; b < Physics2D::kLayerCount; ++b) {
            const bool want = (a == 12 && b == 13) || (a == 13 && b == 12) || (a == 31 && b == 31) ||
                              (a == 0 && b == 31) || (a == 31 && b == 0);
            EXPECT_EQ(physics.GetIgnoreLayerCollision(a, b), want) << a << "," << b;
        }
    }
    physics.IgnoreLayerCollision(13, 12, false);
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(12, 13)) << "either order clears the pair";
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(31, 0));

    // 31 is the highest layer accepted; 32 and negative numbers throw, in either argument and for
    // reading as well as writing.
    EXPECT_THROW(physics.IgnoreLayerCollision(32, 0), std::out_of_range);
    EXPECT_THROW(physics.IgnoreLayerCollision(0, -1), std::out_of_range);
    EXPECT_THROW((void)physics.GetIgnoreLayerCollision(-1, 3), std::out_of_range);
}

// Changes between steps reach pairs already touching: an ignored contact ends (so letting
// the layers meet again begins it afresh), and pairs refused while ignored meet without moving.
TEST(Layers, RunTimeChangesTakeEffectAtTheNextStep) {
    // The block is solid in both rounds; only the bullet changes between solid and trigger.
    for (const bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "trigger" : "solid");
        PhysicsScene ps;
        GameObject& block = ps.Box("block", {500, 500}, {100, 100}, false, 0, kBlocks);
        GameObject& bullet = ps.Box("bullet", {540, 500}, {40, 60}, trigger, 0, kBullets);
        // Adds both kinds of event, so the same counts hold for both rounds.
        auto heard = [&] {
            const ContactLog& log = PhysicsScene::Log(block);
            return log.collisions.size() + log.triggers.size();
        };
        ps.Step();
        ASSERT_EQ(heard(), 1u);

        ps.physics.IgnoreLayerCollision(kBullets, kBlocks);
        // The contact has to end in a step while the pair is ignored; without one, the later
        // change would have nothing to begin again.
        ps.Step(2);
        ps.physics.IgnoreLayerCollision(kBlocks, kBullets, false);
        ps.Step();
        EXPECT_EQ(heard(), 2u) << "the ignored contact ended, so it begins again";

        ps.physics.IgnoreLayerCollision(kBlocks, kBullets);
        // At x = 900 the bullet spans 880 to 920, clear of the block's right edge at 550. At 530
        // it spans 510 to 550 and overlaps again.
        PhysicsScene::MoveTo(bullet, {900, 500});
        ps.Step();
        PhysicsScene::MoveTo(bullet, {530, 500});
        ps.Step(2);
        EXPECT_EQ(heard(), 2u) << "ignored while arriving";
        ps.physics.IgnoreLayerCollision(kBlocks, kBullets, false);
        ps.Step();
        EXPECT_EQ(heard(), 3u) << "met in place once the layers meet again";
        // The bullet's own log must agree with the block's, so both sides were told three times.
        EXPECT_EQ(PhysicsScene::Log(bullet).collisions.size() + PhysicsScene::Log(bullet).triggers.size(), 3u);
    }
}

TEST(Layers, AnObjectChangingLayerIsJudgedByItsNewLayer) {
    PhysicsScene ps;
    // Blocks ignore blocks, so b, which starts among the pickups, meets a until it changes layer.
    ps.physics.IgnoreLayerCollision(kBlocks, kBlocks);
    GameObject& a = ps.Box("a", {500, 500}, {100, 100}, false, 0, kBlocks);
    GameObject& b = ps.Box("b", {560, 500}, {100, 100}, false, 0, kPickups);
    ps.Step();
    ASSERT_EQ(PhysicsScene::Log(a).collisions.size(), 1u);
    b.SetLayer(kBlocks);
    // Neither box moves in this test, so the layer change alone has to end the contact.
    ps.Step(2);
    b.SetLayer(kPickups);
    ps.Step();
    EXPECT_EQ(PhysicsScene::Log(a).collisions.size(), 2u) << "ended on the ignored layer, began on return";
}

TEST(Layers, RaysKeepTheirOwnMask) {
    PhysicsScene ps;
    // Ignores every layer pair, so a ray that consulted the matrix would find nothing.
    for (int layer = 0; layer < Physics2D::kLayerCount; ++layer) {
        for (int other = 0; other < Physics2D::kLayerCount; ++other) ps.physics.IgnoreLayerCollision(layer, other);
    }
    ps.Box("block", {500, 500}, {100, 100}, false, 0, kBlocks);
    ps.Box("pickup", {700, 500}, {100, 100}, true, 0, kPickups);
    ps.Step();
    const RaycastHit2D block = ps.physics.Raycast({100, 500}, {1, 0}, 1000, 1 << kBlocks);
    // Stops the test on a miss, before the collider is used.
    ASSERT_TRUE(block);
    EXPECT_EQ(block.collider->gameObject().name(), "block");
    // The ray reaches the block at x = 450 before the pickup at 650, so hitting the pickup shows
    // that the mask lets it pass the block. It also shows that rays can hit triggers.
    const RaycastHit2D pickup = ps.physics.Raycast({100, 500}, {1, 0}, 1000, 1 << kPickups);
    ASSERT_TRUE(pickup);
    EXPECT_EQ(pickup.collider->gameObject().name(), "pickup");
    // No box is on this layer, so the ray passes both.
    EXPECT_FALSE(ps.physics.Raycast({100, 500}, {1, 0}, 1000, 1 << kBullets));
}

}  // namespace
