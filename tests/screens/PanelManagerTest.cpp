// The screen manager over tiny screens of our own: which screens a show hides, what a second
// show or a hide does, loading on first use, the keep-above layer, and the screen fit.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/LoadContext.h"
#include "platform/resources/PropsReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasScaler.h"
#include "screens/UIBasePanel.h"
#include "screens/UIPanelManager.h"
#include "screens/UtilUI.h"
#include "support/SceneHarness.h"
#include "support/TempFolder.h"

namespace blockshot::test {
namespace {

// What the probe screens did, in order: "init 3", "enable 3", "show 3", "hide 3", "start 3".
std::vector<std::string> g_journal;

// A screen whose id, show mode and layer come from its template, and which writes down every
// hook it gets.
class ProbePanel : public UIBasePanel {
public:
    // The template values as parsed, before any instance has them. The defaults match what Define
    // falls back to when a key is absent.
    struct Props : engine::ComponentProps {
        int id = 0;
        int showMode = 0;
        bool keepAbove = false;
    };
    // Each reader call yields an optional, so a template that leaves out a key gets 0 or false
    // instead of failing.
    static Props Define(const engine::PropsReader& reader) {
        Props props;
        props.id = reader.Int("id").value_or(0);
        props.showMode = reader.Int("showMode").value_or(0);
        props.keepAbove = reader.Bool("keepAbove").value_or(false);
        return props;
    }
    // The cast relies on the props having come from this class's own Define. The values are only
    // stored here; OnInit passes them on to the base class.
    void Load(const engine::ComponentProps& authored, engine::LoadContext&) override {
        const auto& props = static_cast<const Props&>(authored);
        m_iId = props.id;
        m_iShowMode = props.showMode;
        m_bKeepAbove = props.keepAbove;
    }
    // Turns the stored integers back into the enums PanelWorld wrote them from, and sets id, mode
    // and layer before noting the call. The manager depends on these to decide what a show hides
    // and which layer the screen joins.
    void OnInit() override {
        id = static_cast<EUiId>(m_iId);
        showMode = static_cast<EUIShowMode>(m_iShowMode);
        SetIsKeepAbove(m_bKeepAbove);
        Note("init");
    }
    void OnShow(void*) override { Note("show"); }
    void OnHide() override { Note("hide"); }

protected:
    // Noted apart from OnShow so the journal can tell activation of the object from the manager's
    // show hook; the tests check that activation comes first.
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }

private:
    // Joins the hook name and the screen id, so OnShow on the end screen, id 3, writes "show 3".
    void Note(const char* what) const { g_journal.push_back(std::string(what) + " " + std::to_string(m_iId)); }

    int m_iId = 0;
    int m_iShowMode = 0;
    bool m_bKeepAbove = false;
};

// One probe screen to generate. The file name doubles as the node name and must match the path the
// manager looks up for that id, or the show finds no template.
struct ScreenDef {
    EUiId id;
    const char* file;  // under PrefabUI/
    EUIShowMode mode;
    bool keepAbove = false;
};

constexpr EUIShowMode kDoNothing = EUIShowMode::doNothing;
constexpr EUIShowMode kOutAbove = EUIShowMode::hideAllOutAbove;
constexpr EUIShowMode kHideAll = EUIShowMode::hideAll;

// The game's own arrangement: main and play field replace what is shown, the rest open over it.
const std::vector<ScreenDef> kGameLike = {
    {EUiId::ID_MainPanel, "UIMainPanel", kOutAbove},
    {EUiId::ID_GamePanel, "UIGamePanel", kOutAbove},
    {EUiId::ID_EndPanel, "UIEndPanel", kDoNothing},
    {EUiId::ID_AttributePanel, "UIAttributePanel", kDoNothing},
    {EUiId::ID_SuitPanel, "UISuitPanel", kDoNothing},
};

// The UI root with its scaler, the manager and the two layers; one probe template per screen,
// placed off-centre, scaled and turned so that attaching it visibly resets its pose.
class PanelWorld {
public:
    // The journal is a global shared by all tests in the binary, so each world empties it before
    // its own scene can write anything. The constructor only prepares files and options; no screen
    // exists until Boot.
    explicit PanelWorld(const std::vector<ScreenDef>& screens, engine::Vector2 screenSize = {1080.0f, 1920.0f}) {
        g_journal.clear();
        // The keep-above layer is listed before the normal one, and the match of 0.5 is a value
        // the manager must replace on the first frame, which lets ScreenFit tell the two states
        // apart.
        const nlohmann::json root = {
            {"name", "UIRoot"},
            {"components", {{{"type", "CanvasScaler"}, {"match", 0.5}}, {{"type", "UIPanelManager"}}}},
            {"children", {{{"name", "UIRootKeepAbove"}}, {{"name", "UIRootNormal"}}}},
        };
        m_assets.Write("Scenes/Main.json", nlohmann::json{{"roots", {root}}}.dump());
        for (const ScreenDef& s : screens) {
            // Position, scale and rotation are all set away from neutral, so a screen that kept
            // its authored pose when attached would fail the first test.
            const nlohmann::json node = {
                {"name", s.file},
                {"rect", {{"position", {40, -25}}, {"scale", {2, 2}}, {"rotation", 30}}},
                {"components",
                 {{{"type", "ProbePanel"},
                   {"id", static_cast<int>(s.id)},
                   {"showMode", static_cast<int>(s.mode)},
                   {"keepAbove", s.keepAbove}}}},
            };
            m_assets.Write(std::string("PrefabUI/") + s.file + ".json", node.dump());
        }
        HarnessOptions options;
        // Points the engine at the temporary folder, so the scene and templates written above are
        // the ones it loads.
        options.assetsDir = m_assets.path();
        options.screenSize = screenSize;
        // The JSON names components by string, so both types must be registered under exactly
        // these names for the scene and the templates to build.
        options.registerComponents = [](engine::ComponentRegistry& registry) {
            registry.Register<UIPanelManager>("UIPanelManager");
            registry.Register<ProbePanel>("ProbePanel");
        };
        m_harness = std::make_unique<SceneHarness>(std::move(options));
    }

    // Builds the scene: the manager shows the main screen while it is created.
    void Boot() { m_harness->engine().LoadMainScene(); }
    // Leaves the main screen's init, enable, show and start entries in the journal. Tests that
    // compare the journal take it once first, so that only their own actions remain.
    void BootAndStep() {
        Boot();
        m_harness->Step();
    }
    // A template added after the boot (the store has not looked for it yet).
    void Write(const std::string& relative, const nlohmann::json& node) { m_assets.Write(relative, node.dump()); }

    SceneHarness& harness() { return *m_harness; }
    UIPanelManager& manager() { return *UIPanelManager::Instance(); }
    engine::GameObject& uiRoot() { return *m_harness->scene().FindRoot("UIRoot"); }
    engine::GameObject& layer(const char* name) { return *uiRoot().Find(name); }

    // The ids in the shown set, in id order.
    std::vector<EUiId> shown() {
        std::vector<EUiId> ids;
        // Walks ids 1 to 6 upwards, so expected lists must be written in ascending id order
        // whatever order the screens were shown in. {Suit, Main} would never match; {Main, Suit}
        // does.
        for (int i = 1; i <= 6; ++i) {
            if (manager().isShown(static_cast<EUiId>(i))) ids.push_back(static_cast<EUiId>(i));
        }
        return ids;
    }
    // False both for a screen that was never loaded and for one that is loaded but hidden. It
    // reads the object's own flag, not the state of its parents.
    bool active(EUiId id) {
        UIBasePanel* ui = manager().getUI(id);
        return ui && ui->gameObject().activeSelf();
    }
    // Journal entries since the last call.
    std::vector<std::string> TakeJournal() {
        std::vector<std::string> taken;
        // Swapping with an empty vector hands over the entries and clears the journal in one step,
        // so each call starts a new measuring span.
        taken.swap(g_journal);
        return taken;
    }

private:
    // Declared before the harness because members are destroyed in reverse order: the engine goes
    // first, while its asset folder still exists.
    TempFolder m_assets;
    std::unique_ptr<SceneHarness> m_harness;
};

using Ids = std::vector<EUiId>;
using Journal = std::vector<std::string>;

TEST(PanelManager, StartsWithTheMainScreenShownOnTheNormalLayerAndTheLayersInOrder) {
    PanelWorld world(kGameLike);
    world.Boot();

    EXPECT_EQ(world.shown(), Ids{EUiId::ID_MainPanel}) << "shown during the manager's creation";
    // Creation hook, becoming active, then show(); the first frame's Start comes after both.
    EXPECT_EQ(world.TakeJournal(), (Journal{"init 1", "enable 1", "show 1"}));
    world.harness().Step();
    // Start belongs to the first frame, not to the show, so code in a screen's Start cannot
    // prepare anything that its OnShow needs on the first showing.
    EXPECT_EQ(world.TakeJournal(), Journal{"start 1"});

    engine::GameObject& root = world.uiRoot();
    ASSERT_EQ(root.childCount(), 2u);
    EXPECT_EQ(root.child(0)->name(), "UIRootKeepAbove") << "the keep-above layer is attached first";
    EXPECT_EQ(root.child(1)->name(), "UIRootNormal");

    engine::GameObject& main = world.manager().getUI(EUiId::ID_MainPanel)->gameObject();
    EXPECT_EQ(main.parent(), &world.layer("UIRootNormal"));
    // The screen's own handle to its object must be the very node that was attached to the layer.
    EXPECT_EQ(world.manager().getUI(EUiId::ID_MainPanel)->thisTrans(), &main);
    // Attached without keeping its authored placement.
    const engine::Vector3 position = main.transform().localPosition();
    EXPECT_EQ(position.x, 0.0f);
    EXPECT_EQ(position.y, 0.0f);
    EXPECT_EQ(main.transform().localScale().x, 1.0f);
    EXPECT_EQ(main.transform().localScale().y, 1.0f);
    EXPECT_EQ(main.transform().localRotation(), 0.0f);
}

// A sequence of shows from the main screen and what is shown after the last one.
struct ShowCase {
    // The sequence starts from a booted world, so the main screen is already shown before its
    // first entry. The expected set is in id order, not in order of showing.
    const char* name;
    Ids sequence;
    Ids shownAfter;
};
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class ShowModes : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ShowModes, HideWhatTheShownScreenReplaces) {
    const ShowCase& c = GetParam();
    PanelWorld world(kGameLike);
    world.BootAndStep();
    // No frame is stepped between or after the shows: hiding and showing take effect inside showUI
    // itself.
    for (EUiId id : c.sequence) world.manager().showUI(id);

    EXPECT_EQ(world.shown(), c.shownAfter);
    // Ids 1 to 5 are the screens of the game-like set. Those the sequence never asked for are not
    // loaded and are skipped, because they have no object to be active or not.
    for (int i = 1; i <= 5; ++i) {
        const auto id = static_cast<EUiId>(i);
        if (!world.manager().getUI(id)) continue;
        const bool inSet = std::count(c.shownAfter.begin(), c.shownAfter.end(), id) > 0;
        EXPECT_EQ(world.active(id), inSet) << "screen " << i << ": active exactly while it is in the shown set";
    }
}

// In the last case Suit and Attribute open over the menu, making the set 1, 4, 5. The play field
// then hides everything on the normal layer, not just the menu, and leaves only 2. Screens with
// the do-nothing mode only ever add themselves.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ShowModes,
    ::testing::Values(
        ShowCase{"PlayFieldReplacesTheMenu", {EUiId::ID_GamePanel}, {EUiId::ID_GamePanel}},
        ShowCase{"EndScreenOpensOverThePlayField",
                 {EUiId::ID_GamePanel, EUiId::ID_EndPanel},
                 {EUiId::ID_GamePanel, EUiId::ID_EndPanel}},
        ShowCase{"MenuHidesPlayFieldAndEndScreen",
                 {EUiId::ID_GamePanel, EUiId::ID_EndPanel, EUiId::ID_MainPanel},
                 {EUiId::ID_MainPanel}},
        ShowCase{"SuitOpensOverTheMenu", {EUiId::ID_SuitPanel}, {EUiId::ID_MainPanel, EUiId::ID_SuitPanel}},
        ShowCase{"PlayFieldHidesMenuAndTheScreensOverIt",
                 {EUiId::ID_SuitPanel, EUiId::ID_AttributePanel, EUiId::ID_GamePanel},
                 {EUiId::ID_GamePanel}}),
    [](const auto& info) { return std::string(info.param.name); });

// The menu's mode would normally hide the end screen, but the already-shown check comes first, so
// a repeated show applies no mode at all. To get back to a bare menu, the screens over it have to
// be hidden, not the menu shown again.
TEST(PanelManager, ShowingAShownScreenAgainDoesNothing) {
    PanelWorld world(kGameLike);
    world.BootAndStep();
    world.manager().showUI(EUiId::ID_EndPanel);
    world.TakeJournal();

    world.manager().showUI(EUiId::ID_EndPanel);
    world.manager().showUI(EUiId::ID_MainPanel);
    // The end screen was first shown without a frame passing, so its Start is still due and runs
    // here. That is the one entry the journal should hold.
    world.harness().Step();
    EXPECT_EQ(world.TakeJournal(), Journal{"start 3"}) << "no OnShow, no hide of the screen over the menu";
    EXPECT_EQ(world.shown(), (Ids{EUiId::ID_MainPanel, EUiId::ID_EndPanel}));
}

TEST(PanelManager, AHiddenScreenShowsAgainWithoutBeingLoadedOrInitialisedAgain) {
    PanelWorld world(kGameLike);
    world.BootAndStep();
    UIBasePanel* main = world.manager().getUI(EUiId::ID_MainPanel);
    world.manager().showUI(EUiId::ID_GamePanel);
    world.harness().Step();
    // Drops the entries from loading the play field and hiding the menu, so the next comparison
    // covers only the menu's return.
    world.TakeJournal();

    world.manager().showUI(EUiId::ID_MainPanel);
    world.harness().Step();
    // The play field's show mode hid the menu; the menu's own now hides the play field, and
    // its becoming-active hook runs inside show(), before OnShow. Start never runs twice.
    EXPECT_EQ(world.TakeJournal(), (Journal{"hide 2", "enable 1", "show 1"}));
    EXPECT_EQ(world.manager().getUI(EUiId::ID_MainPanel), main);
    // Both screens stay attached while one of them is hidden: hiding deactivates the object and
    // keeps it for the next show.
    EXPECT_EQ(world.layer("UIRootNormal").childCount(), 2u) << "one object per screen, ever";
    EXPECT_EQ(world.shown(), Ids{EUiId::ID_MainPanel});
}

// All three screens here are on the normal layer, so passing false, which spares keep-above
// screens, still leaves nothing shown. The menu gets no special treatment.
TEST(PanelManager, HideAllWithoutTheAboveLayerEmptiesTheShownSetOfNormalScreens) {
    PanelWorld world(kGameLike);
    world.BootAndStep();
    world.manager().showUI(EUiId::ID_SuitPanel);
    world.manager().showUI(EUiId::ID_AttributePanel);

    world.manager().hideAllUI(false);
    EXPECT_TRUE(world.shown().empty());
    for (EUiId id : {EUiId::ID_MainPanel, EUiId::ID_SuitPanel, EUiId::ID_AttributePanel}) {
        EXPECT_FALSE(world.active(id)) << static_cast<int>(id);
    }
    // Every screen can be shown again afterwards.
    world.manager().showUI(EUiId::ID_SuitPanel);
    // Only the requested screen returns; the menu that was under it before stays hidden until
    // someone shows it.
    EXPECT_EQ(world.shown(), Ids{EUiId::ID_SuitPanel});
}

// A keep-above screen (5) and a screen that hides everything (4) beside the game-like ones.
const std::vector<ScreenDef> kWithAbove = {
    {EUiId::ID_MainPanel, "UIMainPanel", kOutAbove},
    {EUiId::ID_GamePanel, "UIGamePanel", kOutAbove},
    {EUiId::ID_EndPanel, "UIEndPanel", kDoNothing},
    {EUiId::ID_AttributePanel, "UIAttributePanel", kHideAll},
    {EUiId::ID_SuitPanel, "UISuitPanel", kDoNothing, true},
};

// Follows the shown set through each kind of hiding. Suit, id 5, joins the menu; the play field
// replaces the menu and gives 2, 5; hiding all without the above layer gives 5. After the play
// field returns, Attribute with its hide-all mode leaves just 4, and hiding all with the above
// layer empties the set.
TEST(PanelManager, KeepAboveScreensSurviveReplacingShowsButNotHideAll) {
    PanelWorld world(kWithAbove);
    world.BootAndStep();
    world.manager().showUI(EUiId::ID_SuitPanel);
    EXPECT_EQ(world.manager().getUI(EUiId::ID_SuitPanel)->gameObject().parent(), &world.layer("UIRootKeepAbove"));

    world.manager().showUI(EUiId::ID_GamePanel);
    EXPECT_EQ(world.shown(), (Ids{EUiId::ID_GamePanel, EUiId::ID_SuitPanel}));
    world.manager().hideAllUI(false);
    EXPECT_EQ(world.shown(), Ids{EUiId::ID_SuitPanel});
    EXPECT_TRUE(world.active(EUiId::ID_SuitPanel));

    world.manager().showUI(EUiId::ID_GamePanel);
    world.manager().showUI(EUiId::ID_AttributePanel);
    EXPECT_EQ(world.shown(), Ids{EUiId::ID_AttributePanel});
    // Checks the object too: hide-all must deactivate the keep-above screen, not merely drop it
    // from the set.
    EXPECT_FALSE(world.active(EUiId::ID_SuitPanel));
    world.manager().hideAllUI(true);
    EXPECT_TRUE(world.shown().empty());
}

// Hiding a hide-all screen restores only part of what it covered. The menu and Suit were both
// shown before; Suit returns because it is on the keep-above layer, while the menu must be shown
// again by the caller.
TEST(PanelManager, HidingAHideAllScreenShowsTheKeepAboveScreensAgain) {
    PanelWorld world(kWithAbove);
    world.BootAndStep();
    world.manager().showUI(EUiId::ID_SuitPanel);
    world.manager().showUI(EUiId::ID_AttributePanel);
    ASSERT_EQ(world.shown(), Ids{EUiId::ID_AttributePanel});
    world.TakeJournal();

    world.manager().hideUI(EUiId::ID_AttributePanel);
    EXPECT_EQ(world.shown(), Ids{EUiId::ID_SuitPanel}) << "only the keep-above screen comes back";
    EXPECT_TRUE(world.active(EUiId::ID_SuitPanel));
    EXPECT_FALSE(world.active(EUiId::ID_MainPanel));
    // The restored screen goes through an ordinary show, with activation and OnShow, after the
    // closing screen's OnHide. Code in OnShow therefore runs again on every such return.
    EXPECT_EQ(world.TakeJournal(), (Journal{"hide 4", "enable 5", "show 5"}));
}

// The restore step looks at loaded keep-above screens. Suit has a template but was never shown, so
// it is not loaded on this occasion, and with the menu hidden too the screen is left empty.
TEST(PanelManager, HidingAHideAllScreenWithNoKeepAboveScreenLoadedShowsNothing) {
    PanelWorld world(kWithAbove);
    world.BootAndStep();
    world.manager().showUI(EUiId::ID_AttributePanel);
    world.TakeJournal();

    world.manager().hideUI(EUiId::ID_AttributePanel);
    EXPECT_TRUE(world.shown().empty());
    EXPECT_EQ(world.TakeJournal(), Journal{"hide 4"});
}

// Covers two different states: Suit is loaded but hidden, while the end screen has no object yet.
// In neither case is the request kept for later.
TEST(PanelManager, HidingAScreenThatIsNotShownIsIgnored) {
    PanelWorld world(kGameLike);
    world.BootAndStep();
    world.manager().showUI(EUiId::ID_SuitPanel);
    world.manager().hideUI(EUiId::ID_SuitPanel);
    world.TakeJournal();
    bool ran = false;

    world.manager().hideUI(EUiId::ID_SuitPanel, [&] { ran = true; });
    world.manager().hideUI(EUiId::ID_EndPanel);  // never loaded
    // A caller must not rely on the completion for work that has to happen regardless, since it is
    // dropped along with an ignored hide.
    EXPECT_FALSE(ran);
    EXPECT_TRUE(world.TakeJournal().empty()) << "no OnHide";
    EXPECT_EQ(world.shown(), Ids{EUiId::ID_MainPanel});
}

// Pins the order inside hideUI: OnHide, deactivation, the completion, and only then removal from
// the shown set.
TEST(PanelManager, TheCompletionOfAHideRunsWhileTheScreenIsStillInTheShownSet) {
    PanelWorld world(kGameLike);
    world.BootAndStep();
    world.manager().showUI(EUiId::ID_EndPanel);
    world.TakeJournal();
    int runs = 0;
    // Both flags start at the opposite of the expected value, so a completion that never ran could
    // not pass the checks.
    bool inSetDuring = false;
    bool activeDuring = true;

    world.manager().hideUI(EUiId::ID_EndPanel, [&] {
        ++runs;
        inSetDuring = world.manager().isShown(EUiId::ID_EndPanel);
        activeDuring = world.active(EUiId::ID_EndPanel);
        g_journal.push_back("completion");
        // Since the screen is still listed as shown, this counts as a repeated show and does
        // nothing, and the removal that follows leaves it hidden. Reopening a screen has to wait
        // until hideUI has returned.
        world.manager().showUI(EUiId::ID_EndPanel);  // ignored: still in the shown set
    });

    // Read straight after the call without stepping a frame, so the completion must have run,
    // exactly once, before hideUI returned.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(inSetDuring);
    EXPECT_FALSE(activeDuring) << "the screen is deactivated before its completion runs";
    EXPECT_EQ(world.TakeJournal(), (Journal{"hide 3", "completion"}));
    EXPECT_EQ(world.shown(), Ids{EUiId::ID_MainPanel}) << "the screen ends hidden";
    EXPECT_FALSE(world.active(EUiId::ID_EndPanel));
}

// A screen hiding itself this way still leaves the manager's set in step, so it can be shown again
// later. Cleanup placed in OnHide does not run on this path.
TEST(PanelManager, SetHideDeactivatesAndDropsTheScreenFromTheShownSet) {
    PanelWorld world(kGameLike);
    world.BootAndStep();
    world.manager().showUI(EUiId::ID_SuitPanel);
    world.TakeJournal();

    world.manager().getUI(EUiId::ID_SuitPanel)->setHide();
    EXPECT_EQ(world.shown(), Ids{EUiId::ID_MainPanel});
    EXPECT_FALSE(world.active(EUiId::ID_SuitPanel));
    EXPECT_TRUE(world.TakeJournal().empty()) << "setHide skips OnHide";
}

// Suit is opened first so that there is more than the menu to lose: a failed load must stop before
// any hiding, leaving both screens shown.
TEST(PanelManager, AMissingTemplateIsLoggedAndChangesNothing) {
    PanelWorld world(kGameLike);  // no tips screen template
    world.BootAndStep();
    world.manager().showUI(EUiId::ID_SuitPanel);
    world.TakeJournal();

    world.manager().showUI(EUiId::ID_TipsPanel);
    const auto& log = world.harness().engine().device().recentLog();
    ASSERT_FALSE(log.empty());
    // The logged path has no .json extension, unlike the file names PanelWorld writes.
    EXPECT_EQ(log.back(), "资源PrefabUI/UITipsPanel不存在");
    EXPECT_EQ(world.manager().getUI(EUiId::ID_TipsPanel), nullptr);
    EXPECT_EQ(world.shown(), (Ids{EUiId::ID_MainPanel, EUiId::ID_SuitPanel}));
    EXPECT_TRUE(world.TakeJournal().empty());
}

// Two quiet failures, unlike the logged one above: the tips template now exists but carries no
// screen component, and the Null id has no path to load from. Both must leave the menu active and
// getUI returning null.
TEST(PanelManager, AnIdWithoutAPathOrATemplateWithoutAScreenShowsNothingAndLogsNothing) {
    PanelWorld world(kGameLike);
    world.BootAndStep();
    world.Write("PrefabUI/UITipsPanel.json", {{"name", "UITipsPanel"}});
    // Taken before the two shows, so messages from booting do not affect the comparison.
    const std::size_t logLines = world.harness().engine().device().recentLog().size();

    world.manager().showUI(EUiId::ID_TipsPanel);
    world.manager().showUI(EUiId::Null);
    EXPECT_EQ(world.manager().getUI(EUiId::ID_TipsPanel), nullptr);
    EXPECT_EQ(world.manager().getUI(EUiId::Null), nullptr);
    EXPECT_EQ(world.shown(), Ids{EUiId::ID_MainPanel});
    EXPECT_TRUE(world.active(EUiId::ID_MainPanel));
    EXPECT_EQ(world.harness().engine().device().recentLog().size(), logLines);
}

// A screen size and the scaler match expected for it after the first frame: 0 fits by width, 1 by
// height.
struct FitCase {
    float width;
    float height;
    float match;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class ScreenFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ScreenFit, ScalesByHeightFromAnAspectOfOneAndAHalf) {
    const FitCase& c = GetParam();
    PanelWorld world(kGameLike, {c.width, c.height});
    // Boots without a step, so the scene's authored match can still be read before the first frame
    // replaces it.
    world.Boot();
    engine::CanvasScaler* scaler = world.uiRoot().GetComponent<engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->matchWidthOrHeight(), 0.5f) << "as the scene says until the first frame";
    world.harness().Step();
    EXPECT_EQ(scaler->matchWidthOrHeight(), c.match);
}

// The aspect is width over height. 1500 by 1000 is exactly 1.5 and gives 1, while 1499 by 1000 is
// 1.499 and gives 0, so the threshold itself belongs to the height side. The portrait phone, at
// about 0.56, and the square both stay at 0.
INSTANTIATE_TEST_SUITE_P(Aspects, ScreenFit,
                         ::testing::Values(FitCase{1080.0f, 1920.0f, 0.0f},  // portrait phone
                                           FitCase{1500.0f, 1000.0f, 1.0f},  // exactly 1.5
                                           FitCase{1499.0f, 1000.0f, 0.0f},  // just below
                                           FitCase{1920.0f, 1080.0f, 1.0f},
                                           FitCase{1000.0f, 1000.0f, 0.0f}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// UtilUI.findChild over a tree built by hand:
//   root ─ A ─ X ─ Deep ─ Target(1)
//        │     └ Twin(1)
//        ├ B ─ Target(2)
//        │   └ Twin(2)
//        └ C ─ Shallow
// "Target" sits four levels down under A but only two under B: depth-first in sibling order
// finds A's first.
class FindChild : public ::testing::Test {
protected:
    void SetUp() override {
        auto rootObject = scene.CreateDetached("root");
        // The plain pointer is kept because ownership of the root moves into the scene at the end
        // of SetUp; the scene then owns the whole tree and the fixture's pointers merely refer to
        // it.
        root = rootObject.get();
        engine::GameObject& a = Add(*root, "A");
        engine::GameObject& x = Add(a, "X");
        targetUnderA = &Add(Add(x, "Deep"), "Target");
        twinUnderA = &Add(x, "Twin");
        engine::GameObject& b = Add(*root, "B");
        targetUnderB = &Add(b, "Target");
        Add(b, "Twin");
        shallow = &Add(Add(*root, "C"), "Shallow");
        scene.Adopt(std::move(rootObject));
    }
    // Returns the new node, so calls can be nested to build a branch in one line. Each node is
    // added after its existing siblings, so the order of calls decides the order of the search.
    engine::GameObject& Add(engine::GameObject& parent, const char* name) {
        return scene.Adopt(scene.CreateDetached(name), &parent);
    }

    engine::Scene scene{{1080.0f, 1920.0f}};
    engine::GameObject* root = nullptr;
    engine::GameObject* targetUnderA = nullptr;
    engine::GameObject* twinUnderA = nullptr;
    engine::GameObject* targetUnderB = nullptr;
    engine::GameObject* shallow = nullptr;
};

TEST_F(FindChild, SearchesDepthFirstInSiblingOrderAfterADirectLookup) {
    EXPECT_EQ(UtilUI::findChild(*root, "Target"), targetUnderA) << "first subtree wins, however deep";
    EXPECT_EQ(UtilUI::findChild(*root, "Twin"), twinUnderA);
    EXPECT_EQ(UtilUI::findChild(*root, "Shallow"), shallow);
    EXPECT_EQ(UtilUI::findChild(*root, "B/Target"), targetUnderB) << "a path is looked up directly";
    // Starting at the root's second child, B, confines the search to that subtree, so A's earlier
    // match is out of reach.
    EXPECT_EQ(UtilUI::findChild(*root->child(1), "Target"), targetUnderB);
    EXPECT_EQ(UtilUI::findChild(*root, "Nowhere"), nullptr);
    EXPECT_EQ(UtilUI::findChild(*root, "root"), nullptr) << "the start node itself is not a match";
}

TEST_F(FindChild, ADirectChildBeatsADeeperMatchInAnEarlierSibling) {
    // Added last, behind A, B and C. A purely depth-first search would reach the Target under A
    // first, so only a check of the direct children beforehand can return this one.
    engine::GameObject& direct = Add(*root, "Target");
    EXPECT_EQ(UtilUI::findChild(*root, "Target"), &direct);
}

}  // namespace
}  // namespace blockshot::test
