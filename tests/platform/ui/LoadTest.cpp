/*
 * Checks how UI components take their settings from JSON. Each fixture test adds components to a
 * detached "Panel" tree and passes them with a JSON object to propstest::Load, along with a
 * context that supplies the canvas scale and resolves node paths. Objects that a property names by
 * path must be in the tree before the load. Bad input surfaces as a TemplateError, which the
 * context's Fail throws. The last test stands apart and asks the component registry for each UI
 * component by name.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/LoadContext.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include "support/PropsFixture.h"

using namespace engine;
using nlohmann::json;

namespace {

// Paths resolve under one detached tree; there are no resources.
class TreeContext final : public LoadContext {
public:
    TreeContext(GameObject& root, float scale) : m_root(root), m_scale(scale) {}
    float canvasScale() const override { return m_scale; }
    ResourceStore& resources() override { Fail("no resources"); }
    // An empty path means the root itself; other paths are looked up below it. A path that finds
    // nothing throws, so callers get a valid reference or no return at all.
    GameObject& Node(std::string_view path) override {
        GameObject* node = path.empty() ? &m_root : m_root.Find(path);
        if (!node) Fail("no node '" + std::string(path) + "'");
        return *node;
    }
    // Throws and never returns, which is why resources() above can end in it without returning a
    // value.
    [[noreturn]] void Fail(std::string_view message) const override { throw TemplateError(std::string(message)); }

private:
    GameObject& m_root;
    float m_scale;
};

class LoadFixture : public ::testing::Test {
protected:
    Scene scene{Vector2{1080.0f, 1920.0f}};
    std::unique_ptr<GameObject> root = scene.CreateDetached("Panel");
    // Holds a reference to the root object, so it is declared after it and destroyed before it.
    TreeContext ctx{*root, 1.2f};
};

TEST_F(LoadFixture, TextScalesItsFontSizeAndReadsAlignment) {
    Text& text = root->AddComponent<Text>();
    // The font size becomes pixels at load: 50 x 1.2 = 60. A colour with three components gets an
    // alpha of 1.
    propstest::Load(text, json::parse(R"({"text": "Score", "fontSize": 50, "color": [1, 0, 0], "alignment": "upperLeft"})"), ctx);
    EXPECT_EQ(text.text(), "Score");
    EXPECT_EQ(text.fontSize(), 60);
    EXPECT_EQ(text.color(), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(text.alignment(), TextAlignment::UpperLeft);
    propstest::Load(text, json::parse(R"({"alignment": "center"})"), ctx);
    EXPECT_EQ(text.alignment(), TextAlignment::MiddleCenter);

    // Only growth is checked, not a step of one, so a change of text may raise the version by
    // more.
    const auto versionBefore = text.version();
    text.SetText("Score!");
    EXPECT_GT(text.version(), versionBefore);
}

// Covers four kinds of bad value: an unknown alignment name, a string where a bool belongs, a
// padding with three numbers where four are needed, and a column count below 1.
TEST_F(LoadFixture, BadPropertiesStopTheBuildWithTheirName) {
    Text& text = root->AddComponent<Text>();
    EXPECT_THROW(propstest::Load(text, json::parse(R"({"alignment": "sideways"})"), ctx), TemplateError);
    Image& image = root->AddComponent<Image>();
    EXPECT_THROW(propstest::Load(image, json::parse(R"({"raycastTarget": "yes"})"), ctx), TemplateError);
    GridLayoutGroup& grid = root->AddComponent<GridLayoutGroup>();
    EXPECT_THROW(propstest::Load(grid, json::parse(R"({"padding": [1, 2, 3]})"), ctx), TemplateError);
    EXPECT_THROW(propstest::Load(grid, json::parse(R"({"constraintCount": 0})"), ctx), TemplateError);
}

TEST_F(LoadFixture, ToggleFindsItsGraphicByPath) {
    GameObject& mark = scene.Adopt(scene.CreateDetached("Checkmark"), root.get());
    Image& markImage = mark.AddComponent<Image>();
    Toggle& toggle = root->AddComponent<Toggle>();
    // The path is resolved during the load and the off state reaches the graphic at once: the
    // image is disabled without a later call to the toggle.
    propstest::Load(toggle, json::parse(R"({"isOn": false, "graphic": "Checkmark"})"), ctx);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(toggle.graphic(), &markImage);
    EXPECT_FALSE(markImage.enabled());
    EXPECT_THROW(propstest::Load(toggle, json::parse(R"({"graphic": "Nowhere"})"), ctx), TemplateError);
}

TEST_F(LoadFixture, DropdownNeedsItsListAndHidesIt) {
    Dropdown& dropdown = root->AddComponent<Dropdown>();
    // With no list in the tree even an empty set of properties is refused. The same component
    // loads once the list, its item with a toggle, and the label have been built below.
    EXPECT_THROW(propstest::Load(dropdown, json::parse(R"({})"), ctx), TemplateError);

    GameObject& list = scene.Adopt(scene.CreateDetached("Dropdown List"), root.get());
    GameObject& viewport = scene.Adopt(scene.CreateDetached("Viewport"), &list);
    GameObject& content = scene.Adopt(scene.CreateDetached("Content"), &viewport);
    GameObject& item = scene.Adopt(scene.CreateDetached("Item"), &content);
    item.AddComponent<Toggle>();
    GameObject& label = scene.Adopt(scene.CreateDetached("Label"), root.get());
    label.AddComponent<Text>();

    // Value 1 picks the second option, so the caption must read "Vibration" straight after the
    // load. The list and its item start active and are switched off by the load.
    propstest::Load(dropdown, json::parse(R"({"options": [{"text": "Sound"}, {"text": "Vibration"}], "value": 1,
                                  "captionText": "Label"})"), ctx);
    EXPECT_EQ(dropdown.options().size(), 2u);
    EXPECT_EQ(dropdown.value(), 1);
    EXPECT_EQ(label.GetComponent<Text>()->text(), "Vibration");
    EXPECT_FALSE(list.activeSelf());
    EXPECT_FALSE(item.activeSelf());
    // Two options allow the values 0 and 1. A load refuses 2, whereas SetValue at run time clamps
    // a value that is too high.
    EXPECT_THROW(propstest::Load(dropdown, json::parse(R"({"value": 2})"), ctx), TemplateError);
}

TEST_F(LoadFixture, GroupAndGridSettings) {
    CanvasGroup& group = root->AddComponent<CanvasGroup>();
    propstest::Load(group, json::parse(R"({"alpha": 0, "interactable": false, "blocksRaycasts": false})"), ctx);
    EXPECT_EQ(group.alpha(), 0.0f);
    EXPECT_FALSE(group.interactable());
    EXPECT_FALSE(group.blocksRaycasts());

    GridLayoutGroup& grid = root->AddComponent<GridLayoutGroup>();
    // Unlike the font size, these stay in design units even though the context's scale is 1.2; the
    // layout applies the scale when it runs. The JSON gives a column count but no constraint, and
    // the grid must still end up with fixed columns.
    propstest::Load(grid, json::parse(R"({"cellSize": [180, 120], "spacing": [4, 6], "padding": [1, 2, 3, 4],
                              "constraintCount": 5, "childAlignment": "upperCenter"})"), ctx);
    EXPECT_EQ(grid.cellSize(), (Vector2{180.0f, 120.0f}));
    EXPECT_EQ(grid.spacing(), (Vector2{4.0f, 6.0f}));
    EXPECT_EQ(grid.padding(), (RectOffset{1.0f, 2.0f, 3.0f, 4.0f}));
    EXPECT_EQ(grid.constraint(), GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid.constraintCount(), 5);
    EXPECT_EQ(grid.childAlignment(), Alignment::UpperCenter);
}

TEST(UiRegistry, KnowsEveryUiComponentByName) {
    ComponentRegistry registry;
    RegisterUiComponents(registry);
    for (const char* name : {"Image", "Text", "Button", "Toggle", "Dropdown", "CanvasGroup", "GridLayoutGroup",
                             "VerticalLayoutGroup", "CanvasScaler"}) {
        // One expectation serves the whole loop, so the name is printed to tell which component is
        // not registered.
        EXPECT_NE(registry.Create(name), nullptr) << name;
    }
}

}  // namespace
