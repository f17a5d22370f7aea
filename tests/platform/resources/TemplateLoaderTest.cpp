/*
 * Feeds JSON templates and scene files through a ResourceStore and builds them into Scenes,
 * checking both the resulting trees and the moment at which errors appear. Work is split in two:
 * loading parses the file and has each component entry read its properties once, and building
 * creates objects, hands them those properties, resolves node references and then wakes the active
 * ones. The Probe component makes this visible by counting property reads and logging its hooks
 * through g_log, which the fixture points at its own log. Broken input must end in a TemplateError
 * naming the file, and the node where one is known.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/LoadContext.h"
#include "platform/resources/PropsReader.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/Template.h"
#include "platform/resources/TemplateLoader.h"
#include "platform/scene/Scene.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;
Log* g_log = nullptr;  // the probe's factory takes no arguments; each test points this at its log

// Records when its properties arrive relative to its wake-up, and resolves a node reference.
class Probe : public Component {
public:
    // The initial values double as the fallbacks for keys left out of the JSON. An empty target
    // means that no reference was authored, which is different from one that cannot be resolved.
    struct Props : ComponentProps {
        float speed = 1.5f;
        std::string label = "none";
        std::optional<std::string> target;
    };
    // Runs while the template loads, before any object exists, so it can only read and check
    // values; resolving the target has to wait for Load. A value of the wrong type, such as "fast"
    // for speed, is refused from inside the reader call.
    static Props Define(const PropsReader& reader) {
        Props props;
        props.speed = reader.Float("speed").value_or(props.speed);
        props.label = reader.String("label").value_or(props.label);
        props.target = reader.String("target");
        ++defines;
        return props;
    }
    // Called for each instance with the properties Define produced earlier. The downcast relies on
    // that pairing: the entry's type chose both the Props and the component receiving them.
    void Load(const ComponentProps& authored, LoadContext& ctx) override {
        const auto& props = static_cast<const Props&>(authored);
        speed = props.speed;
        label = props.label;
        // The name is resolved against the tree being built, whose nodes must therefore exist
        // already. An unknown name throws here, before "Load" is logged.
        if (props.target) target = &ctx.Node(*props.target);
        Note("Load");
    }
    // Shared by all tests in the process and not reset between them, so a test must compare
    // against a value it took beforehand.
    static inline int defines = 0;  // entries checked, over every template loaded
    float speed = 0.0f;
    std::string label;
    GameObject* target = nullptr;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }

private:
    void Note(const char* hook) {
        if (g_log) g_log->push_back(gameObject().name() + "." + hook);
    }
};

// Gives each test its own folder, store, registry and log. m_assets is declared before m_store
// because members are constructed in declaration order and the store needs the folder's path.
class TemplateLoaderTest : public ::testing::Test {
protected:
    TemplateLoaderTest() : m_store(m_assets.path()) {
        g_log = &m_log;
        // The string is the "type" that template files use. Registration precedes any load, since
        // an unregistered type is refused while loading.
        m_registry.Register<Probe>("Probe");
        m_store.SetComponentRegistry(&m_registry);
    }
    // A destructor's body runs before the members are destroyed, so a Probe noting something later
    // finds null instead of a dead log.
    ~TemplateLoaderTest() override { g_log = nullptr; }

    // The file gets the .json extension, the store is asked without it. Loads are cached by path,
    // so different contents within one test need different paths.
    const Template& Load(const std::string& path, const std::string& json) {
        m_assets.Write(path + ".json", json);
        const Template* tpl = m_store.LoadTemplate(path);
        EXPECT_NE(tpl, nullptr);
        return *tpl;
    }

    TempFolder m_assets;
    ResourceStore m_store;
    ComponentRegistry m_registry;
    Log m_log;
};

// Holds three Probe entries, on Panel, Label and Hidden. Only Panel's sets properties, so Label
// shows the fallbacks; Hidden is inactive and shows what happens to an object that does not wake.
constexpr const char* kPanel = R"({
  "name": "Panel", "tag": "Menu", "layer": 5,
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1],
           "position": [10, -20], "size": [-40, 30], "rotation": 15, "scale": [2, 3]},
  "components": [{"type": "Probe", "target": "Body/Label", "speed": 4, "label": "hi"}],
  "children": [
    {"name": "Body", "children": [{"name": "Label", "components": [{"type": "Probe"}]}]},
    {"name": "Hidden", "active": false, "components": [{"type": "Probe"}]}
  ]
})";

TEST_F(TemplateLoaderTest, BuildsTheTreeLoadsEveryComponentThenWakesOnlyTheActivePart) {
    Scene scene({900, 1600});
    // Instantiate receives just the scene and the template, so the store is made reachable through
    // the scene's services before the build.
    scene.services().resources = &m_store;
    const Template& tpl = Load("PrefabUI/Panel", kPanel);

    GameObject& panel = Instantiate(scene, tpl);

    ASSERT_EQ(scene.rootCount(), 1u);
    EXPECT_EQ(panel.tag(), "Menu");
    EXPECT_EQ(panel.layer(), 5);
    EXPECT_EQ(panel.transform().anchorMax(), Vector2(1, 1));
    EXPECT_EQ(panel.transform().pivot(), Vector2(0, 1));
    EXPECT_FLOAT_EQ(panel.transform().localRotation(), 15.0f);
    // The file gives two scale numbers; z is left at 1.
    EXPECT_EQ(panel.transform().localScale(), Vector3(2, 3, 1));
    GameObject* label = panel.Find("Body/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->tag(), "Untagged") << "defaults apply to keys left out";
    EXPECT_FALSE(panel.Find("Hidden")->activeSelf());

    const Probe* probe = panel.GetComponent<Probe>();
    EXPECT_EQ(probe->target, label) << "a node reference resolves inside the new tree";
    EXPECT_FLOAT_EQ(probe->speed, 4.0f);
    EXPECT_EQ(probe->label, "hi");
    EXPECT_FLOAT_EQ(label->GetComponent<Probe>()->speed, 1.5f) << "missing property gives the fallback";

    // Every Load (also the inactive node's) before any wake-up; Hidden never wakes.
    EXPECT_EQ(m_log, (Log{"Panel.Load", "Label.Load", "Hidden.Load", "Panel.Awake", "Panel.OnEnable", "Label.Awake",
                          "Label.OnEnable"}));
}

// The template is loaded once and built at three scales, which shows that scaling belongs to the
// build and that the template keeps its design units. At 1.2 the position (100, -50) becomes (120,
// -60) and the size (90, 160) becomes (108, 192).
TEST_F(TemplateLoaderTest, RectPositionAndSizeAreDesignUnitsTimesTheCanvasScale) {
    const Template& tpl = Load("Prefabs/Box", R"({"name": "Box", "rect": {"position": [100, -50], "size": [90, 160]}})");
    struct Case {
        Vector2 screen;
        float scale;
    };
    for (const Case& c : {Case{{900, 1600}, 1.0f}, Case{{1080, 1920}, 1.2f}, Case{{450, 800}, 0.5f}}) {
        Scene scene(c.screen);
        scene.SetCanvasScale(c.scale);
        scene.services().resources = &m_store;
        const RectTransform& rect = Instantiate(scene, tpl).transform();
        EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 100 * c.scale) << "scale " << c.scale;
        EXPECT_FLOAT_EQ(rect.anchoredPosition().y, -50 * c.scale) << "scale " << c.scale;
        EXPECT_FLOAT_EQ(rect.size().x, 90 * c.scale) << "scale " << c.scale;
        EXPECT_FLOAT_EQ(rect.size().y, 160 * c.scale) << "scale " << c.scale;
        // Centred on the screen's centre, offset by the scaled position.
        EXPECT_FLOAT_EQ(rect.position().x, c.screen.x / 2 + 100 * c.scale);
    }
}

TEST_F(TemplateLoaderTest, InstancesAreIndependentAndCanBeBuiltUnderAParent) {
    Scene scene({900, 1600});
    scene.services().resources = &m_store;
    const Template& tpl = Load("PrefabUI/Panel", kPanel);
    GameObject& a = Instantiate(scene, tpl);
    // Building b under a puts two "Body/Label" paths within a's tree, so a lookup that strayed
    // outside the new instance could find the wrong label.
    GameObject& b = Instantiate(scene, tpl, &a);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(b.GetComponent<Probe>()->target, b.Find("Body/Label")) << "references stay within their own instance";
    EXPECT_TRUE(b.activeInHierarchy());
}

TEST_F(TemplateLoaderTest, SceneFileBuildsEveryRootAndResolvesPathsAcrossRoots) {
    Scene scene({900, 1600});
    scene.services().resources = &m_store;
    // Manager comes first yet refers to a node under the second root, so references can be
    // resolved only once both roots have been created.
    const Template& main = Load("Scenes/Main", R"({"roots": [
        {"name": "Manager", "components": [{"type": "Probe", "target": "UIRoot/Normal"}]},
        {"name": "UIRoot", "children": [{"name": "Normal"}]}]})");
    ASSERT_TRUE(main.isScene());
    TemplateLoader(m_registry, m_store).LoadScene(scene, main);
    ASSERT_EQ(scene.rootCount(), 2u);
    EXPECT_EQ(scene.root(0)->GetComponent<Probe>()->target, scene.FindRoot("UIRoot")->Find("Normal"));
    // A scene file may hold several roots while Instantiate returns one object, so it throws for
    // such a template and LoadScene is the way in.
    EXPECT_THROW(Instantiate(scene, main), TemplateError) << "a scene is not an object template";
}

TEST_F(TemplateLoaderTest, MissingTemplateIsNoneAndLoadsAreCached) {
    EXPECT_EQ(m_store.LoadTemplate("Prefabs/Nothing"), nullptr);
    const Template& tpl = Load("Prefabs/Box", R"({"name": "Box"})");
    EXPECT_EQ(m_store.LoadTemplate("Prefabs/Box"), &tpl);
    EXPECT_EQ(tpl.file(), "Prefabs/Box.json");
}

TEST_F(TemplateLoaderTest, NestingUpToTheCapLoads) {
    // Each node level is two JSON levels (the node and its "children"), the root object one more.
    std::string json = R"({"name": "Root")";
    // If the cap is the 128 that the refusal messages below mention, this gives 63 levels. They
    // take 126 JSON levels, and the root object makes 127, just within the cap.
    const int levels = (Template::kMaxDepth - 2) / 2;
    // Each piece leaves its node object open so that the next one nests inside it; the second loop
    // closes them from the inside out.
    for (int i = 0; i < levels; ++i) json += R"(, "children": [{"name": "A")";
    for (int i = 0; i < levels; ++i) json += "}]";
    json += "}";
    const Template& tpl = Load("Prefabs/Deep", json);
    const TemplateNode* node = &tpl.root();
    int depth = 0;
    while (!node->children.empty()) node = &node->children.front(), ++depth;
    EXPECT_EQ(depth, levels);
}

TEST_F(TemplateLoaderTest, AnUnknownComponentTypeFailsWhenTheTemplateLoads) {
    m_assets.Write("Prefabs/Typo.json", R"({"name": "Block", "children": [{"name": "Label", "components": [{"type": "Txet"}]}]})");
    try {
        m_store.LoadTemplate("Prefabs/Typo");
        // Reached only if the load did not throw. Without it, a load that accepted the typo would
        // pass unnoticed.
        ADD_FAILURE() << "a typo must not wait for the first instantiation";
    } catch (const TemplateError& e) {
        EXPECT_STREQ(e.what(), "Prefabs/Typo.json: node Block/Label: unknown component type 'Txet'");
    }
}

TEST_F(TemplateLoaderTest, PropertiesAreCheckedOnceWhenTheTemplateLoadsAndNeverAtABuild) {
    const int before = Probe::defines;
    const Template& tpl = Load("PrefabUI/Panel", kPanel);
    EXPECT_EQ(Probe::defines - before, 3) << "each entry of the file, once";
    Scene scene({900, 1600});
    scene.services().resources = &m_store;
    // Were the properties read again at each build, four builds of three entries would raise the
    // count from 3 to 15.
    for (int i = 0; i < 4; ++i) {
        const Probe* probe = Instantiate(scene, tpl).GetComponent<Probe>();
        EXPECT_FLOAT_EQ(probe->speed, 4.0f);
        EXPECT_EQ(probe->label, "hi");
    }
    EXPECT_EQ(Probe::defines - before, 3) << "builds apply the definitions they were given";

    m_assets.Write("Prefabs/Slow.json",
                   R"({"name": "Root", "children": [{"name": "A", "components": [{"type": "Probe", "speed": "fast"}]}]})");
    try {
        m_store.LoadTemplate("Prefabs/Slow");
        ADD_FAILURE() << "a refused property must not wait for the first build";
    } catch (const TemplateError& e) {
        EXPECT_STREQ(e.what(), "Prefabs/Slow.json: node Root/A: property 'speed' must be a number");
    }
}

// Each broken template must stop with the file and the node in the message and leave the
// scene untouched.
TEST_F(TemplateLoaderTest, BrokenTemplatesNameTheFileAndTheNode) {
    struct Case {
        std::string json;
        const char* message;
    };
    // Writes all the openings and then all the closings, giving text nested to the chosen depth.
    const auto nested = [](int levels, const std::string& open, const std::string& close) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += open;
        for (int i = 0; i < levels; ++i) text += close;
        return text;
    };
    // Unnamed children are reported by index, as in Root/#0. 1E999 overflows even a double and
    // fails as JSON, while 2e71 fits a double but exceeds a float's maximum of about 3.4e38 and
    // gets its own message. The last two cases nest nodes and then plain arrays inside a property,
    // so the depth cap must cover JSON nesting of both sorts.
    const Case cases[] = {
        {R"({"name": "UIEndPanel", "children": [{"name": "Panel", "children": [{"name": "Main",
            "components": [{"type": "Buton"}]}]}]})",
         "PrefabUI/Broken.json: node UIEndPanel/Panel/Main: unknown component type 'Buton'"},
        {R"({"name": "Root", "children": [{"name": "A", "colour": 1}]})", "PrefabUI/Broken.json: node Root/A: unknown key 'colour'"},
        {R"({"name": "Root", "children": [{"tag": "x"}]})", "PrefabUI/Broken.json: node Root/#0: a node needs a non-empty string \"name\""},
        {R"({"name": "Root", "layer": 32})", "PrefabUI/Broken.json: node Root: \"layer\" must be a whole number from 0 to 31"},
        {R"({"name": "Root", "rect": {"size": [1]}})", "PrefabUI/Broken.json: node Root: rect \"size\" must be an array of two numbers"},
        {R"({"name": "Root", "rect": {"anchor": [1, 1]}})", "PrefabUI/Broken.json: node Root: unknown rect key 'anchor'"},
        {R"({"name": "Root", "components": [{"speed": 1}]})", "PrefabUI/Broken.json: node Root: a component needs a string \"type\""},
        {R"({"name": "Root", "children": [{"name": "A", "components": [{"type": "Probe", "speed": "fast"}]}]})",
         "PrefabUI/Broken.json: node Root/A: property 'speed' must be a number"},
        {R"({"name": "Root", "components": [{"type": "Probe", "target": "No/Such"}]})",
         "PrefabUI/Broken.json: node Root: no node 'No/Such' in the template"},
        {R"({"roots": []})", "PrefabUI/Broken.json: \"roots\" must be a non-empty array of nodes"},
        {R"({"name": "Root",)", "PrefabUI/Broken.json: not valid JSON"},
        {R"({"name": "Root", "rect": {"rotation": 1E999}})", "PrefabUI/Broken.json: not valid JSON"},
        {R"({"name": "Root", "components": [{"type": "Probe", "speed": 2e71}]})",
         "PrefabUI/Broken.json: the number 2e+71 is beyond the range of a float"},
        {R"({"name": "Root", "children": [)" + nested(20000, R"({"name": "A", "children": [)", "]}") + "]}",
         "PrefabUI/Broken.json: nested deeper than 128 levels"},
        {R"({"name": "Root", "components": [{"type": "Probe", "label": )" + nested(20000, "[", "]") + "}]}",
         "PrefabUI/Broken.json: nested deeper than 128 levels"},
    };
    for (const Case& c : cases) {
        m_log.clear();
        TempFolder assets;
        assets.Write("PrefabUI/Broken.json", c.json);
        // The cases share one path, so a store kept between them could answer from its cache; a
        // new folder and store make each one read its own text.
        ResourceStore store(assets.path());
        store.SetComponentRegistry(&m_registry);
        Scene scene({900, 1600});
        scene.services().resources = &store;
        try {
            // Load and build share the try because some faults show only later: 'No/Such' is
            // looked up in Probe::Load, which runs during the build.
            if (const Template* tpl = store.LoadTemplate("PrefabUI/Broken")) Instantiate(scene, *tpl);
            ADD_FAILURE() << "no error for " << c.json.substr(0, 200);
        } catch (const TemplateError& e) {
            // Compares only as much of the error as the expected text covers, so any detail after
            // it is left open.
            EXPECT_EQ(std::string(e.what()).substr(0, std::string(c.message).size()), c.message) << c.json.substr(0, 200);
        }
        // Also holds for failures in mid-build: no half-made root may stay in the scene, and the
        // log may hold Load entries but no Awake. The substr calls keep the 20000-level texts from
        // flooding the output.
        EXPECT_EQ(scene.rootCount(), 0u) << c.json.substr(0, 200);
        for (const std::string& line : m_log) EXPECT_EQ(line.find("Awake"), std::string::npos) << c.json.substr(0, 200);
    }
}

}  // namespace
