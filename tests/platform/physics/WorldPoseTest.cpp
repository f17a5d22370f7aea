#include <gtest/gtest.h>

#include "platform/physics/WorldPose.h"
#include "platform/scene/Scene.h"

using namespace engine;

namespace {

// A six-level tree with stretched and corner anchors, off-centre pivots, turns and uneven
// scales: the one-pass pose must agree with the transform's own getters at every level.
TEST(WorldPose, AgreesWithTheTransformDownADeepTree) {
    Scene scene({1080, 1920});
    GameObject* parent = nullptr;
    for (int level = 0; level < 6; ++level) {
        GameObject& o = scene.CreateObject("level" + std::to_string(level), parent);
        RectTransform& t = o.transform();
        const float f = static_cast<float>(level);
        if (level % 2 == 0) {
            t.SetAnchors({0.1f, 0.0f}, {0.9f, 1.0f});
        } else {
            t.SetAnchors({1.0f, 0.25f}, {1.0f, 0.25f});
        }
        t.SetPivot({0.2f + 0.1f * f, 0.7f - 0.1f * f});
        t.SetAnchoredPosition({15.0f * f - 20.0f, 30.0f - 7.0f * f});
        t.SetSizeDelta({-40.0f + 10.0f * f, 120.0f - 25.0f * f});
        t.SetLocalRotation(level == 3 ? 0.0f : 17.0f * f - 30.0f);
        t.SetLocalScale({1.0f + 0.1f * f, level == 4 ? -0.5f : 1.3f - 0.1f * f, 1.0f});
        parent = &o;

        const WorldPose pose = WorldPose::Of(t);
        SCOPED_TRACE(o.name());
        EXPECT_NEAR(pose.position.x, t.position().x, 1e-2f);
        EXPECT_NEAR(pose.position.y, t.position().y, 1e-2f);
        EXPECT_NEAR(pose.rotation, t.rotation(), 1e-4f);
        EXPECT_NEAR(pose.scale.x, t.lossyScale().x, 1e-5f);
        EXPECT_NEAR(pose.scale.y, t.lossyScale().y, 1e-5f);
    }
}

}  // namespace
