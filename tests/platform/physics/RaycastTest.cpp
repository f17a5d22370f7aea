#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr int kWallLayers = (1 << 8) | (1 << 9) | (1 << 10);  // 1792

struct RayCase {
    const char* name;
    float wallEdge;  // distance from the origin to the wall's near face
    int wallLayer;
    bool trigger;
    bool hits;
};

class RayTest : public ::testing::TestWithParam<RayCase> {};

// The shooter's wall probe: 60 pixels to each side, walls on layers 8 to 10 only.
TEST_P(RayTest, ProbesFindWallsOnTheMaskedLayersWithinReach) {
    const RayCase c = GetParam();
    PhysicsScene ps;
    const Vector2 origin{540, 300};
    ps.Box("shooter", origin, {80, 80}, false, 0.0f, 0);  // the ray starts inside it: not hit
    ps.Box("right", {origin.x + c.wallEdge + 50, origin.y}, {100, 400}, c.trigger, 0.0f, c.wallLayer);
    ps.Box("left", {origin.x - c.wallEdge - 50, origin.y}, {100, 400}, c.trigger, 0.0f, c.wallLayer);
    ps.Step();
    for (const float dir : {1.0f, -1.0f}) {
        const RaycastHit2D hit = ps.physics.Raycast(origin, {dir, 0}, 60, kWallLayers);
        ASSERT_EQ(static_cast<bool>(hit), c.hits) << "direction " << dir;
        if (!hit) continue;
        EXPECT_EQ(hit.collider->gameObject().name(), dir > 0 ? "right" : "left");
        EXPECT_NEAR(hit.distance, c.wallEdge, 0.01f);
        EXPECT_NEAR(hit.point.x, origin.x + dir * c.wallEdge, 0.01f);
        EXPECT_NEAR(hit.point.y, origin.y, 0.01f);
        EXPECT_NEAR(hit.normal.x, -dir, 1e-5);
    }
}

INSTANTIATE_TEST_SUITE_P(Raycast, RayTest,
                         ::testing::Values(RayCase{"HitAt50", 50, 9, false, true},
                                           RayCase{"MissAt70", 70, 9, false, false},
                                           RayCase{"HitOnLayer8", 50, 8, false, true},
                                           RayCase{"HitOnLayer10", 50, 10, false, true},
                                           RayCase{"IgnoreLayer11", 50, 11, false, false},
                                           RayCase{"IgnoreLayer7", 50, 7, false, false},
                                           RayCase{"TriggerWall", 50, 9, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Raycast, ReportsTheNearestWantedHitAndLooksThroughOthers) {
    PhysicsScene ps;
    ps.Box("near-other-layer", {560, 300}, {10, 100}, false, 0.0f, 3);
    ps.Box("far", {640, 300}, {10, 100}, false, 0.0f, 9);
    ps.Box("nearer", {600, 300}, {10, 100}, false, 0.0f, 8);
    ps.Step();
    const RaycastHit2D hit = ps.physics.Raycast({500, 300}, {2, 0}, 200, kWallLayers);  // dir need not be unit
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "nearer");
    EXPECT_NEAR(hit.distance, 95.0f, 0.01f);
    EXPECT_FALSE(ps.physics.Raycast({500, 300}, {0, 0}, 200, ~0));
    EXPECT_FALSE(ps.physics.Raycast({500, 300}, {1, 0}, 0, ~0));
}

}  // namespace
