#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/resources/LoadContext.h"
#include "platform/scene/Scene.h"

#include "support/PropsFixture.h"

using namespace engine;

namespace {

// Only what the physics components use: the canvas scale and Fail.
class ScaleOnlyContext : public LoadContext {
public:
    explicit ScaleOnlyContext(float scale) : m_scale(scale) {}
    float canvasScale() const override { return m_scale; }
    ResourceStore& resources() override { throw TemplateError("no resources here"); }
    GameObject& Node(std::string_view) override { throw TemplateError("no nodes here"); }
    [[noreturn]] void Fail(std::string_view message) const override { throw TemplateError(std::string(message)); }

private:
    float m_scale;
};

TEST(ColliderLoad, SizeAndOffsetAreDesignUnitsTimesTheCanvasScale) {
    Scene scene({1080, 1920});
    BoxCollider2D& box = scene.CreateObject("o").AddComponent<BoxCollider2D>();
    ScaleOnlyContext ctx(1.2f);
    propstest::Load(box, nlohmann::json::parse(R"({"type":"BoxCollider2D","size":[100,50],"offset":[10,-5],"isTrigger":true})"), ctx);
    EXPECT_FLOAT_EQ(box.size().x, 120.0f);
    EXPECT_FLOAT_EQ(box.size().y, 60.0f);
    EXPECT_FLOAT_EQ(box.offset().x, 12.0f);
    EXPECT_FLOAT_EQ(box.offset().y, -6.0f);
    EXPECT_TRUE(box.isTrigger());
}

TEST(ColliderLoad, BadPropertiesNameTheKey) {
    Scene scene({1080, 1920});
    GameObject& o = scene.CreateObject("o");
    ScaleOnlyContext ctx(1.0f);
    auto failure = [&](const char* text) -> std::string {
        try {
            propstest::Load(o.AddComponent<BoxCollider2D>(), nlohmann::json::parse(text), ctx);
        } catch (const TemplateError& e) {
            return e.what();
        }
        return "";
    };
    EXPECT_NE(failure(R"({"size":[1,2],"isTriger":true})").find("isTriger"), std::string::npos);
    EXPECT_NE(failure(R"({"size":[1]})").find("size"), std::string::npos);
    EXPECT_NE(failure(R"({"size":[-1,5]})").find("size"), std::string::npos);
    EXPECT_NE(failure(R"({"isTrigger":1})").find("isTrigger"), std::string::npos);
    EXPECT_THROW(propstest::Load(o.AddComponent<Rigidbody2D>(), nlohmann::json::parse(R"({"mass":2})"), ctx), TemplateError);
}

TEST(PhysicsSettingsLoad, IgnoredPairsReachThePhysicsWhenTheObjectWakes) {
    Physics2D physics;
    Scene scene({1080, 1920});
    scene.services().physics = &physics;
    auto object = scene.CreateDetached("Physics");
    auto& settings = object->AddComponent<PhysicsSettings>();
    ScaleOnlyContext ctx(1.0f);
    propstest::Load(settings, nlohmann::json::parse(
                      R"({"type":"PhysicsSettings","ignoreLayerCollisions":[[11,11],[12,12],[13,12]]})"),
                  ctx);
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(11, 11)) << "not before Awake";
    scene.Adopt(std::move(object));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(11, 11));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(12, 12));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(12, 13));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(11, 12));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(13, 13));
}

TEST(PhysicsSettingsLoad, MalformedPairsAndLayersOutsideTheRangeStopTheBuild) {
    Scene scene({1080, 1920});
    ScaleOnlyContext ctx(1.0f);
    struct Case {
        const char* props;
        const char* named;  // the message must name this
    };
    const Case cases[] = {
        {R"({"ignoreLayerCollisions":[11,11]})", "entry 0"},
        {R"({"ignoreLayerCollisions":{"11":11}})", "ignoreLayerCollisions"},
        {R"({"ignoreLayerCollisions":[[11,11],[12]]})", "entry 1"},
        {R"({"ignoreLayerCollisions":[[11,11,11]]})", "entry 0"},
        {R"({"ignoreLayerCollisions":[["11",11]]})", "entry 0"},
        {R"({"ignoreLayerCollisions":[[11.5,11]]})", "entry 0"},
        {R"({"ignoreLayerCollisions":[[11,32]]})", "32"},
        {R"({"ignoreLayerCollisions":[[-1,3]]})", "-1"},
        {R"({"ignoreLayerCollision":[[1,1]]})", "ignoreLayerCollision'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.props);
        auto& settings = scene.CreateObject("o").AddComponent<PhysicsSettings>();
        std::string message;
        try {
            propstest::Load(settings, nlohmann::json::parse(c.props), ctx);
        } catch (const TemplateError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.named), std::string::npos) << message;
        EXPECT_NE(message.find("ignoreLayerCollision"), std::string::npos) << message;
        EXPECT_TRUE(settings.ignoredLayerPairs().empty());
    }
}

}  // namespace
