#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "PhysicsTestScene.h"

using namespace engine;
using namespace physics_test;

namespace {

struct Approach {
    const char* name;
    Vector2 start;     // of the falling box, relative to the receiver's centre
    Vector2 velocity;  // pixels per step
    bool fromAbove;    // the receiver's normal should point down
};

class ApproachTest : public ::testing::TestWithParam<Approach> {};

// The receiver is a 100 x 100 box; a 120 x 80 box comes at it step by step until they touch.
TEST_P(ApproachTest, NormalsPointFromTheOtherIntoTheReceiver) {
    const Approach a = GetParam();
    PhysicsScene ps;
    const Vector2 centre{540, 400};
    GameObject& receiver = ps.Box("Player", centre, {100, 100});
    GameObject& mover = ps.Box("Enemy", centre + a.start, {120, 80});
    Vector2 p = centre + a.start;
    for (int i = 0; i < 100 && PhysicsScene::Log(receiver).collisions.empty(); ++i) {
        p = p + a.velocity;
        PhysicsScene::MoveTo(mover, p);
        ps.Step();
    }
    const auto& got = PhysicsScene::Log(receiver).collisions;
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].other, "Enemy");
    ASSERT_FALSE(got[0].points.empty());
    const auto& back = PhysicsScene::Log(mover).collisions;
    ASSERT_EQ(back.size(), 1u) << "both sides are told";
    EXPECT_EQ(back[0].other, "Player");
    ASSERT_EQ(back[0].points.size(), got[0].points.size());
    for (std::size_t i = 0; i < got[0].points.size(); ++i) {
        const ContactPoint2D& c = got[0].points[i];
        EXPECT_EQ(c.normal.y < -0.9f, a.fromAbove) << "normal " << c.normal.x << "," << c.normal.y;
        // The other side sees the same point with the normal turned round.
        EXPECT_NEAR(back[0].points[i].normal.x, -c.normal.x, 1e-5);
        EXPECT_NEAR(back[0].points[i].normal.y, -c.normal.y, 1e-5);
        // Points lie where the boxes meet, in pixels.
        EXPECT_NEAR(c.point.x, centre.x, 70.0f);
        EXPECT_NEAR(c.point.y, centre.y, 70.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Contacts, ApproachTest,
                         ::testing::Values(Approach{"Above", {0, 200}, {0, -7}, true},
                                           Approach{"AboveOffCentre", {80, 200}, {0, -7}, true},
                                           Approach{"FromLeft", {-250, 10}, {9, 0}, false},
                                           Approach{"FromRight", {250, -10}, {-9, 0}, false},
                                           Approach{"FromBelow", {0, -200}, {0, 7}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Contacts, EnterOnceWhileTouchingAndAgainAfterParting) {
    PhysicsScene ps;
    GameObject& a = ps.Box("a", {500, 500}, {100, 100});
    GameObject& b = ps.Box("b", {560, 500}, {100, 100});
    ps.Step(5);
    EXPECT_EQ(PhysicsScene::Log(a).collisions.size(), 1u);
    PhysicsScene::MoveTo(b, {900, 500});
    ps.Step();
    PhysicsScene::MoveTo(b, {570, 500});
    ps.Step(3);
    EXPECT_EQ(PhysicsScene::Log(a).collisions.size(), 2u);
    EXPECT_EQ(PhysicsScene::Log(b).collisions.size(), 2u);
}

TEST(Contacts, TriggersTellBothSidesWithoutPoints) {
    PhysicsScene ps;
    GameObject& bullet = ps.Box("Bullet", {500, 300}, {20, 40}, /*trigger*/ true);
    GameObject& block = ps.Box("Block", {500, 500}, {100, 100});
    GameObject& otherBullet = ps.Box("Bullet2", {800, 300}, {20, 40}, true);
    ps.Step();
    EXPECT_TRUE(PhysicsScene::Log(block).triggers.empty());
    PhysicsScene::MoveTo(bullet, {500, 460});
    PhysicsScene::MoveTo(otherBullet, {505, 470});  // two triggers overlapping meet as well
    ps.Step();
    auto bulletSaw = PhysicsScene::Log(bullet).triggers;
    std::sort(bulletSaw.begin(), bulletSaw.end());
    EXPECT_EQ(bulletSaw, (std::vector<std::string>{"Block", "Bullet2"}));
    auto blockSaw = PhysicsScene::Log(block).triggers;
    std::sort(blockSaw.begin(), blockSaw.end());
    EXPECT_EQ(blockSaw, (std::vector<std::string>{"Bullet", "Bullet2"}));
    EXPECT_TRUE(PhysicsScene::Log(block).collisions.empty()) << "a trigger never gives a collision";
    EXPECT_TRUE(PhysicsScene::Log(bullet).collisions.empty());
}

TEST(Contacts, RotatedBoxesCollideByTheirShapeNotTheirBounds) {
    PhysicsScene ps;
    // A 400 x 20 bar turned 45 degrees about (500, 500); its bounds cover a 300 x 300 square.
    ps.Box("bar", {500, 500}, {400, 20}, false, 45.0f);
    // In the bounds' corner, far from the bar itself.
    GameObject& corner = ps.Box("corner", {620, 380}, {30, 30});
    ps.Step(2);
    EXPECT_TRUE(PhysicsScene::Log(corner).collisions.empty());
    // On the bar's diagonal, well away from its centre.
    PhysicsScene::MoveTo(corner, {600, 600});
    ps.Step();
    ASSERT_EQ(PhysicsScene::Log(corner).collisions.size(), 1u);
    // The bar's face normal is diagonal: from the bar into the corner box is up-left... or
    // down-right, depending on the side; either way both components are large.
    const Vector2 n = PhysicsScene::Log(corner).collisions[0].points.at(0).normal;
    EXPECT_NEAR(std::fabs(n.x), std::sqrt(0.5f), 0.05f);
    EXPECT_NEAR(std::fabs(n.y), std::sqrt(0.5f), 0.05f);
}

TEST(Contacts, RotationFollowsTheParentsWorldRotation) {
    PhysicsScene ps;
    GameObject& parent = ps.scene.CreateObject("parent");
    parent.transform().SetPosition({500, 500, 0});
    GameObject& bar = ps.Box("bar", {500, 500}, {400, 20});
    bar.SetParent(&parent);
    GameObject& probe = ps.Box("probe", {500, 650}, {20, 20});
    ps.Step();
    EXPECT_TRUE(PhysicsScene::Log(probe).collisions.empty());
    parent.transform().SetLocalRotation(90.0f);  // the bar now stands upright through the probe
    ps.Step();
    EXPECT_EQ(PhysicsScene::Log(probe).collisions.size(), 1u);
}

TEST(Contacts, InactiveObjectsAndDisabledCollidersTakeNoPart) {
    PhysicsScene ps;
    GameObject& receiver = ps.Box("receiver", {500, 500}, {100, 100});
    GameObject& hidden = ps.Box("hidden", {520, 520}, {100, 100});
    GameObject& disabled = ps.Box("disabled", {480, 480}, {100, 100}, true);
    hidden.SetActive(false);
    disabled.GetComponent<BoxCollider2D>()->SetEnabled(false);
    ps.Step(3);
    EXPECT_TRUE(PhysicsScene::Log(receiver).collisions.empty());
    EXPECT_TRUE(PhysicsScene::Log(receiver).triggers.empty());
    EXPECT_EQ(ps.physics.colliderCount(), 1u);
    EXPECT_FALSE(ps.physics.Raycast({300, 560}, {1, 0}, 400, ~0)) << "rays pass inactive objects";

    // Back in the world, they meet what they overlap.
    hidden.SetActive(true);
    disabled.GetComponent<BoxCollider2D>()->SetEnabled(true);
    ps.Step();
    EXPECT_EQ(PhysicsScene::Log(receiver).collisions.size(), 1u);
    EXPECT_EQ(PhysicsScene::Log(receiver).triggers, (std::vector<std::string>{"disabled"}));
}

TEST(Contacts, AReceiverThatLeavesDuringDispatchIsSkippedButItsPartnerIsTold) {
    PhysicsScene ps;
    // The bullet hands itself back on contact, as pooled bullets do; the block is still hit.
    GameObject& bullet = ps.Box("bullet", {500, 100}, {20, 40}, true);
    GameObject& block = ps.Box("block", {500, 500}, {100, 100});
    PhysicsScene::Log(bullet).onContact = [&] { bullet.SetActive(false); };
    // A block's handler switching off another block's collider: that one hears nothing.
    GameObject& a = ps.Box("a", {800, 500}, {100, 100});
    GameObject& b = ps.Box("b", {800, 900}, {100, 100});
    PhysicsScene::Log(a).onContact = [&] { b.GetComponent<BoxCollider2D>()->SetEnabled(false); };
    PhysicsScene::Log(b).onContact = [&] { a.GetComponent<BoxCollider2D>()->SetEnabled(false); };
    ps.Step();

    PhysicsScene::MoveTo(bullet, {500, 460});
    PhysicsScene::MoveTo(b, {800, 560});
    ps.Step();
    EXPECT_EQ(PhysicsScene::Log(block).triggers, (std::vector<std::string>{"bullet"}));
    EXPECT_EQ(PhysicsScene::Log(bullet).triggers, (std::vector<std::string>{"block"}));
    EXPECT_EQ(PhysicsScene::Log(a).collisions.size() + PhysicsScene::Log(b).collisions.size(), 1u)
        << "whichever side hears first switches the other off";
}

TEST(Contacts, ABulletGoneAfterItsFirstHitHitsNothingElseInThatStep) {
    PhysicsScene ps;
    GameObject& bullet = ps.Box("bullet", {500, 100}, {20, 40}, true);
    GameObject& left = ps.Box("left", {450, 500}, {100, 100});
    GameObject& right = ps.Box("right", {550, 500}, {100, 100});
    PhysicsScene::Log(bullet).onContact = [&] { bullet.SetActive(false); };
    ps.Step();
    PhysicsScene::MoveTo(bullet, {500, 470});  // in the seam, overlapping both
    ps.Step();
    EXPECT_EQ(PhysicsScene::Log(bullet).triggers.size(), 1u);
    EXPECT_EQ(PhysicsScene::Log(left).triggers.size() + PhysicsScene::Log(right).triggers.size(), 1u);
}

TEST(Contacts, TeleportsMeetOnlyWhatIsAtTheNewPlace) {
    PhysicsScene ps;
    GameObject& row = ps.Box("row", {540, 100}, {1000, 100});
    GameObject& between = ps.Box("between", {540, 1000}, {1000, 100});
    GameObject& top = ps.Box("top", {540, 1800}, {200, 100});
    ps.Step();
    // A row jumping from the bottom back above the screen passes "between" on the way.
    PhysicsScene::MoveTo(row, {540, 1850});
    ps.Step();
    EXPECT_TRUE(PhysicsScene::Log(between).collisions.empty());
    ASSERT_EQ(PhysicsScene::Log(row).collisions.size(), 1u);
    EXPECT_EQ(PhysicsScene::Log(row).collisions[0].other, "top");
    EXPECT_EQ(PhysicsScene::Log(top).collisions.size(), 1u);
}

TEST(Contacts, SizeAndScaleChangesReshapeTheBox) {
    PhysicsScene ps;
    GameObject& a = ps.Box("a", {500, 500}, {50, 50});
    GameObject& b = ps.Box("b", {600, 500}, {50, 50});
    ps.Step();
    EXPECT_TRUE(PhysicsScene::Log(a).collisions.empty());
    a.GetComponent<BoxCollider2D>()->SetSize({160, 50});  // reaches 580 now
    ps.Step();
    EXPECT_EQ(PhysicsScene::Log(b).collisions.size(), 1u);

    GameObject& c = ps.Box("c", {500, 800}, {50, 50});
    GameObject& d = ps.Box("d", {600, 800}, {50, 50});
    ps.Step();
    EXPECT_TRUE(PhysicsScene::Log(d).collisions.empty());
    c.transform().SetLocalScale({3, 1, 1});  // 150 wide: reaches 575
    ps.Step();
    EXPECT_EQ(PhysicsScene::Log(d).collisions.size(), 1u);

    GameObject& e = ps.Box("e", {500, 1100}, {50, 50});
    GameObject& f = ps.Box("f", {600, 1100}, {50, 50});
    e.GetComponent<BoxCollider2D>()->SetOffset({60, 0});
    ps.Step();
    EXPECT_EQ(PhysicsScene::Log(f).collisions.size(), 1u) << "the offset moves the box";
}

TEST(Contacts, ABoxScaledWhileTouchingIsNotEnteredAgain) {
    PhysicsScene ps;
    GameObject& block = ps.Box("block", {500, 500}, {100, 100});
    GameObject& player = ps.Box("player", {580, 500}, {100, 100});
    ps.Step();
    ASSERT_EQ(PhysicsScene::Log(player).collisions.size(), 1u);
    // A shake: the block pulses for a while and comes back to rest, touching all along.
    for (int i = 0; i < 10; ++i) {
        const float s = 1.0f + 0.05f * static_cast<float>(i % 3);
        block.transform().SetLocalScale({s, s, 1.0f});
        block.GetComponent<BoxCollider2D>()->SetSize({100.0f + static_cast<float>(i % 2), 100.0f});
        ps.Step();
    }
    EXPECT_EQ(PhysicsScene::Log(player).collisions.size(), 1u);
    EXPECT_EQ(PhysicsScene::Log(block).collisions.size(), 1u);

    // Shrunk apart and grown back, it is a new contact.
    block.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    ps.Step();
    block.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    ps.Step();
    EXPECT_EQ(PhysicsScene::Log(player).collisions.size(), 2u);
    // Scaled to nothing and back: the shape goes and comes again.
    block.transform().SetLocalScale({0.0f, 1.0f, 1.0f});
    ps.Step();
    block.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    ps.Step();
    EXPECT_EQ(PhysicsScene::Log(player).collisions.size(), 3u);
    EXPECT_TRUE(ps.physics.Raycast({500, 300}, {0, 1}, 500, ~0)) << "the box is back for rays too";
}

TEST(Contacts, AnEmptyBoxMeetsNothing) {
    PhysicsScene ps;
    GameObject& a = ps.Box("a", {500, 500}, {0, 100});
    ps.Box("b", {500, 500}, {100, 100});
    ps.Step();
    EXPECT_TRUE(PhysicsScene::Log(a).collisions.empty());
}

}  // namespace
