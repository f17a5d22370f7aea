/*
 * Boots an engine through SceneHarness on a small scene written to a temporary assets folder, then
 * checks its services, path lookup, pointer input and clock. The fixture writes the files first,
 * and its options point the harness at them and register the two components that the scene names
 * by type. Clicks and drags are aimed by node path, and their effect is read back from the
 * counters in those components.
 */
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <filesystem>

#include "support/SceneHarness.h"
#include "support/TempFolder.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/LoadContext.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"

using namespace engine;

namespace {

// Counts the clicks of the Button on its own object, as the game's screens wire theirs.
class ClickCounter : public Component {
public:
    int clicks = 0;

protected:
    void Awake() override {
        // The result is used unchecked, so an object with this component must also carry a Button
        // by the time Awake runs.
        GetComponent<Button>()->onClick.AddListener([this] { ++clicks; });
    }
};

// Sums the sideways travel of drags that start on its rect.
class DragPad : public Component, public IPointerDownHandler, public IDragHandler {
public:
    void OnPointerDown(const PointerEventData&) override { ++presses; }
    // The deltas must add up to the whole drag, 120 in the test, however many events it is split
    // into.
    void OnDrag(const PointerEventData& e) override { travelled += e.delta.x; }
    int presses = 0;
    float travelled = 0.0f;
};

// Play and Pad sit 600 apart in height, while their half heights come to 60 + 100 = 160, so a
// press on one cannot land on the other. Hidden is inactive so that a click on it can be seen to
// fail.
constexpr const char* kMain = R"({"roots": [
  {"name": "UIRoot", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "children": [
    {"name": "UIRootNormal", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "children": [
      {"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "children": [
        {"name": "Play", "rect": {"position": [0, -300], "size": [300, 120]},
         "components": [{"type": "Image"}, {"type": "Button"}, {"type": "ClickCounter"}]},
        {"name": "Pad", "rect": {"position": [0, 300], "size": [800, 200]},
         "components": [{"type": "Image"}, {"type": "DragPad"}]},
        {"name": "Score", "components": [{"type": "Text", "text": "12"}]},
        {"name": "Hidden", "active": false, "rect": {"size": [100, 100]},
         "components": [{"type": "Image"}, {"type": "Button"}]}
      ]}
    ]}
  ]}
]})";

class SceneHarnessTest : public ::testing::Test {
protected:
    // Writing here puts the files in place before a test body builds its harness, which loads the
    // main scene as it starts.
    SceneHarnessTest() {
        m_assets.Write("Scenes/Main.json", kMain);
        m_assets.Write("Prefabs/Pad.json", R"({"name": "Pad", "components": [{"type": "DragPad"}]})");
    }

    HarnessOptions Options() {
        HarnessOptions options;
        options.assetsDir = m_assets.path();
        options.screenSize = {900, 1600};
        options.loadMainScene = true;
        // The main scene uses both type names, so they have to be in the registry before it is
        // loaded. That is why registration is handed over as a callback with the options.
        options.registerComponents = [](ComponentRegistry& registry) {
            registry.Register<ClickCounter>("ClickCounter");
            registry.Register<DragPad>("DragPad");
        };
        return options;
    }

    TempFolder m_assets;
};

TEST_F(SceneHarnessTest, BootsTheMainSceneWithEveryServiceAndAFreshDataFolder) {
    SceneHarness harness(Options());
    const Services& services = harness.scene().services();
    EXPECT_NE(services.device, nullptr);
    EXPECT_NE(services.random, nullptr);
    EXPECT_NE(services.events, nullptr);
    EXPECT_NE(services.audio, nullptr);
    // This check ends the test on failure, because the next line goes through the pointer.
    ASSERT_NE(services.resources, nullptr);
    EXPECT_NE(services.resources->componentRegistry(), nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(harness.dataDir()));
    // An empty folder also shows that booting alone saves nothing.
    EXPECT_TRUE(std::filesystem::is_empty(harness.dataDir()));
    // The expected year is a constant, so the harness's device must not take its date from the
    // machine.
    EXPECT_EQ(harness.engine().device().LocalDate().year, 2024);
    EXPECT_EQ(harness.scene().screenSize(), Vector2(900, 1600));

    EXPECT_EQ(harness.Find("UIRoot/UIRootNormal/Panel/Play"), harness.Find("Panel/Play"))
        << "a path may start below any root";
    EXPECT_EQ(harness.Find("Panel/Nothing"), nullptr);
    EXPECT_EQ(harness.Text("Panel/Score"), "12");
    EXPECT_TRUE(harness.IsActive("Panel/Play"));
    EXPECT_FALSE(harness.IsActive("Panel/Hidden"));
    EXPECT_EQ(harness.Instantiate("Prefabs/Pad").name(), "Pad") << "game components build from templates";
}

TEST_F(SceneHarnessTest, ClickAndDragGoThroughTheEventSystem) {
    SceneHarness harness(Options());
    // Both paths lead to the same node, so the two clicks add up in one counter.
    harness.Click("Panel/Play");
    harness.Click("UIRootNormal/Panel/Play");
    EXPECT_EQ(harness.Find("Panel/Play")->GetComponent<ClickCounter>()->clicks, 2);

    harness.Drag("Panel/Pad", 120.0f);
    const DragPad* pad = harness.Find("Panel/Pad")->GetComponent<DragPad>();
    EXPECT_EQ(pad->presses, 1);
    EXPECT_FLOAT_EQ(pad->travelled, 120.0f);

    // The harness reports an unusable path as a failure of the calling test. The macro catches
    // that failure and passes only if there is exactly one and it contains the given words.
    EXPECT_NONFATAL_FAILURE(harness.Click("Panel/Hidden"), "inactive");
    EXPECT_NONFATAL_FAILURE(harness.Click("Panel/Gone"), "no node");
}

TEST_F(SceneHarnessTest, TimeAdvancesInWholeFramesOfASixtieth) {
    SceneHarness harness(Options());
    // Booting may already have counted frames, so only the difference is compared.
    const long long frames = harness.scene().clock().frameCount();
    harness.AdvanceSeconds(1.0f);
    EXPECT_EQ(harness.scene().clock().frameCount() - frames, 60);
    // The time is compared from zero, unlike the frame count, so booting must not have moved the
    // game clock. The tolerance takes up the rounding of sixty added floats.
    EXPECT_NEAR(harness.scene().clock().time(), 1.0f, 1e-4f);
}

TEST(Engine, AMissingMainSceneIsAClearError) {
    TempFolder assets;
    HarnessOptions options;
    options.assetsDir = assets.path();
    // The options do not ask for the main scene, so the harness can be built on an empty folder
    // and the error comes from the explicit call.
    SceneHarness harness(options);
    EXPECT_THROW(harness.engine().LoadMainScene(), TemplateError);
}

}  // namespace
