// The boot builds every template the game names once, dry, so a broken one stops the game
// with its file and node named before the main scene wakes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SceneHarness.h"
#include "support/TempFolder.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/LoadContext.h"
#include "platform/scene/Scene.h"

using namespace engine;

namespace {

// Counts what the boot does to the components of the templates it checks.
class HookCounter : public Component {
public:
    // Static because the components are created from JSON through the registry, out of the test's
    // reach. All instances share the two counts.
    static inline int loads = 0;
    static inline int hooks = 0;

    void Load(const ComponentProps&, LoadContext&) override { ++loads; }

protected:
    // All five hooks raise one counter, so a count of zero proves that none of them ran, neither
    // on waking nor on destruction.
    void Awake() override { ++hooks; }
    void OnEnable() override { ++hooks; }
    void Start() override { ++hooks; }
    void OnDisable() override { ++hooks; }
    void OnDestroy() override { ++hooks; }
};

constexpr const char* kMain = R"({"roots": [{"name": "UIRoot"}]})";

class EngineBoot : public ::testing::Test {
protected:
    // The counters outlive a single test, so they are reset here before each one. The main scene
    // written below holds one plain root and no HookCounter, so it adds nothing to the counts.
    EngineBoot() {
        HookCounter::loads = 0;
        HookCounter::hooks = 0;
        m_assets.Write("Scenes/Main.json", kMain);
    }

    HarnessOptions Options() const {
        HarnessOptions options;
        options.assetsDir = m_assets.path();
        // Only templates in these folders are checked at boot.
        options.templateFolders = {"Prefabs", "PrefabUI"};
        options.registerComponents = [](ComponentRegistry& registry) {
            // Makes the type name known, so the JSON templates can ask for a HookCounter.
            registry.Register<HookCounter>("HookCounter");
        };
        return options;
    }

    TempFolder m_assets;
};

struct BrokenTemplate {
    const char* file;
    const char* json;
    std::vector<std::string> named;  // what the message must name
};

TEST_F(EngineBoot, ABrokenTemplateTheSceneDoesNotBuildStopsTheBootNamingFileAndNode) {
    // The cases cover a value of the wrong type, an unknown sprite, a reference to a node that
    // does not exist, and text that is not JSON. The last can name only its file, as no node could
    // be read from it.
    const std::vector<BrokenTemplate> cases = {
        {"Prefabs/Block.json",
         R"({"name": "Block", "children": [{"name": "Label", "components": [{"type": "Text", "fontSize": "big"}]}]})",
         {"Prefabs/Block.json", "node Block/Label", "fontSize"}},
        {"PrefabUI/Panel.json",
         R"({"name": "Panel", "children": [{"name": "Icon", "components": [{"type": "Image", "sprite": "nope"}]}]})",
         {"PrefabUI/Panel.json", "node Panel/Icon", "no sprite 'nope'"}},
        {"PrefabUI/Check.json",
         R"({"name": "Check", "components": [{"type": "Image"}, {"type": "Toggle", "graphic": "Tick"}]})",
         {"PrefabUI/Check.json", "node Check", "no node 'Tick'"}},
        {"Prefabs/Cut.json", R"({"name": "Cut", )", {"Prefabs/Cut.json", "not valid JSON"}},
    };
    for (const BrokenTemplate& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case gets its own folder; otherwise an earlier broken template would still be there
        // and could stop the boot first.
        TempFolder assets;
        assets.Write("Scenes/Main.json", kMain);
        // A valid template beside the broken one, whose component would reveal it if the check
        // woke or destroyed anything.
        assets.Write("Prefabs/Fine.json", R"({"name": "Fine", "components": [{"type": "HookCounter"}]})");
        assets.Write(c.file, c.json);
        HarnessOptions options = Options();
        options.assetsDir = assets.path();
        SceneHarness harness(options);
        try {
            harness.engine().LoadMainScene();
            ADD_FAILURE() << "the boot went on";
        } catch (const TemplateError& e) {
            for (const std::string& part : c.named) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
        // The templates are checked before the main scene is built, so a failure leaves no roots
        // behind.
        EXPECT_EQ(harness.scene().rootCount(), 0u) << "the main scene is not built";
        EXPECT_EQ(HookCounter::hooks, 0);
    }
}

TEST_F(EngineBoot, TheCheckLoadsEveryComponentOnceWakesNoneAndLeavesTheSceneAsItWas) {
    m_assets.Write("Prefabs/Ship.json",
                   R"({"name": "Ship", "components": [{"type": "HookCounter"}],
                       "children": [{"name": "Gun", "components": [{"type": "HookCounter"}]}]})");
    m_assets.Write("PrefabUI/Hud.json", R"({"name": "Hud", "components": [{"type": "HookCounter"}]})");
    SceneHarness harness(Options());
    harness.engine().LoadMainScene();
    // Ship has two HookCounters, one on its child, and Hud has one: three loads, one for each
    // component.
    EXPECT_EQ(HookCounter::loads, 3);
    EXPECT_EQ(HookCounter::hooks, 0) << "a template checked at boot never wakes nor is destroyed";
    ASSERT_EQ(harness.scene().rootCount(), 1u);
    EXPECT_EQ(harness.scene().root(0)->name(), "UIRoot");

    harness.Instantiate("Prefabs/Ship");
    harness.Step();
    // The real build loads Ship's two components again: 3 + 2 = 5. Each then runs Awake, OnEnable
    // and Start, which makes the six hooks.
    EXPECT_EQ(HookCounter::loads, 5);
    EXPECT_EQ(HookCounter::hooks, 6) << "a real build still wakes and starts";
}

TEST_F(EngineBoot, OnlyTheNamedFoldersAreChecked) {
    // Carries the same kind of mistake that stops the boot from "Prefabs", but its folder is not
    // in templateFolders, so the boot must succeed.
    m_assets.Write("Scratch/Broken.json", R"({"name": "Broken", "components": [{"type": "Text", "fontSize": "big"}]})");
    SceneHarness harness(Options());
    EXPECT_NO_THROW(harness.engine().LoadMainScene());
    EXPECT_EQ(harness.scene().rootCount(), 1u);
}

}  // namespace
