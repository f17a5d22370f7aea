/*
 * Drives a Scene by hand, one frame at a time, and compares the hooks its components receive with
 * exact expected sequences. Recorder appends an object's name and hook to a log owned by the test,
 * so order across several objects can be read from a single list. Changes of activity run Awake,
 * OnEnable and OnDisable at once, while Start, Update, timed calls and the teardown after Destroy
 * wait for StepSceneFrame. The Transform tests need no frames: they set positions, anchors and
 * parents and read the resulting geometry straight back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "support/SceneFrame.h"

using namespace engine;

namespace {

// Records every hook it receives, with its object's name, into a shared log.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& log) : m_log(log) {}
    // Optional extra work run inside OnEnable, after it is logged; it lets a test change the tree
    // while an activation is still in progress.
    std::function<void()> onEnable;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override {
        Note("OnEnable");
        if (onEnable) onEnable();
    }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { m_log.push_back(gameObject().name() + "." + hook); }
    std::vector<std::string>& m_log;
};

using Log = std::vector<std::string>;

TEST(Lifecycle, DetachedTreeWakesParentsFirstAndSkipsInactiveSubtrees) {
    Log log;  // outlives the scene, whose teardown still reports
    Scene scene({1080, 1920});
    auto root = scene.CreateDetached("root");
    root->AddComponent<Recorder>(log);
    // The parent is still detached and owned by the unique_ptr, so this adoption extends the
    // hidden tree without bringing it into the scene.
    GameObject& a = scene.Adopt(scene.CreateDetached("a"), root.get());
    a.AddComponent<Recorder>(log);
    GameObject& hidden = scene.Adopt(scene.CreateDetached("hidden"), root.get());
    hidden.AddComponent<Recorder>(log);
    hidden.SetActive(false);
    EXPECT_TRUE(log.empty()) << "no hook may run on a tree under construction";

    // Handing over the root is what brings the tree to life: hooks run during this call, and
    // ownership passes to the scene.
    scene.Adopt(std::move(root));
    EXPECT_EQ(log, (Log{"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable"}));

    log.clear();
    StepSceneFrame(scene);
    // Start waits for the first frame, and both Starts come before either Update.
    EXPECT_EQ(log, (Log{"root.Start", "a.Start", "root.Update", "a.Update"}));

    log.clear();
    hidden.SetActive(true);
    EXPECT_EQ(log, (Log{"hidden.Awake", "hidden.OnEnable"}));
    log.clear();
    StepSceneFrame(scene);
    // Only the newcomer starts; root and a had their single Start in the previous frame.
    EXPECT_EQ(log, (Log{"hidden.Start", "root.Update", "a.Update", "hidden.Update"}));
}

TEST(Lifecycle, DeactivationAndDestroy) {
    Log log;  // outlives the scene, whose teardown still reports
    Scene scene({1080, 1920});
    GameObject& p = scene.CreateObject("p");
    p.AddComponent<Recorder>(log);
    GameObject& c = scene.CreateObject("c", &p);
    c.AddComponent<Recorder>(log);
    StepSceneFrame(scene);
    log.clear();

    p.SetActive(false);
    EXPECT_EQ(log, (Log{"p.OnDisable", "c.OnDisable"}));
    log.clear();
    StepSceneFrame(scene);
    EXPECT_TRUE(log.empty());

    p.SetActive(true);
    scene.Destroy(p);
    // Destroy has added nothing to the log: it only schedules the teardown, so the enabling from
    // the line before is all that shows.
    EXPECT_EQ(log, (Log{"p.OnEnable", "c.OnEnable"}));
    log.clear();
    StepSceneFrame(scene);
    // The object still updates in the frame it is destroyed; teardown happens at its end.
    EXPECT_EQ(log, (Log{"p.Update", "c.Update", "p.OnDisable", "c.OnDisable", "c.OnDestroy", "p.OnDestroy"}));
    EXPECT_EQ(scene.rootCount(), 0u);
}

TEST(Lifecycle, InvokeFiresOnInactiveObjectButNotAfterDestroy) {
    Log log;  // outlives the scene, whose teardown still reports
    Scene scene({1080, 1920});
    GameObject& o = scene.CreateObject("o");
    auto& r = o.AddComponent<Recorder>(log);
    int fired = 0;
    r.Invoke([&] { ++fired; }, 0.3f);
    // Being inactive stops Update but not the pending call. After 17 frames about 0.283 s have
    // passed, still short of 0.3 s.
    o.SetActive(false);
    for (int i = 0; i < 17; ++i) StepSceneFrame(scene);
    EXPECT_EQ(fired, 0);
    StepSceneFrame(scene);  // 18 frames of 1/60 s = 0.3 s
    EXPECT_EQ(fired, 1);

    r.Invoke([&] { ++fired; }, 0.1f);
    scene.Destroy(o);
    // The second call would be due after about 6 frames, so 20 leave ample time to show that
    // destruction dropped it.
    for (int i = 0; i < 20; ++i) StepSceneFrame(scene);
    EXPECT_EQ(fired, 1);
}

TEST(Lifecycle, AnActivatedTreeIsActiveThroughoutBeforeItsHooksRun) {
    Log log;
    Scene scene({1080, 1920});
    GameObject& panel = scene.CreateObject("panel");
    GameObject& row = scene.CreateObject("row", &panel);
    auto& panelHook = panel.AddComponent<Recorder>(log);
    row.AddComponent<Recorder>(log);
    panel.SetActive(false);
    // A pooled object, made elsewhere while the panel is hidden.
    GameObject& cell = scene.CreateObject("cell");
    cell.AddComponent<Recorder>(log);
    bool rowActiveDuringHook = false;
    panelHook.onEnable = [&] {
        rowActiveDuringHook = row.activeInHierarchy();
        // Moves an active object under row while row is already active in the hierarchy but has
        // not had its own OnEnable yet.
        cell.SetParent(&row, false);
    };
    // Drops the entries made during setup, including the cell's own Awake and OnEnable.
    log.clear();

    panel.SetActive(true);
    EXPECT_TRUE(rowActiveDuringHook);
    EXPECT_TRUE(cell.activeInHierarchy()) << "parenting under a waking child must not put the object to sleep";
    // Each hook runs once, parents first; the cell moved in before its new parent woke.
    EXPECT_EQ(log, (Log{"panel.OnEnable", "row.OnEnable"}));
}

TEST(Transform, SetParentKeepsWorldPositionAndFindWalksPaths) {
    Scene scene({1080, 1920});
    GameObject& a = scene.CreateObject("a");
    a.transform().SetLocalPosition({100, 200, 0});
    GameObject& b = scene.CreateObject("b", &a);
    GameObject& c = scene.CreateObject("c", &b);
    c.transform().SetLocalPosition({5, 5, 0});
    // b sits at its parent's origin, so the offsets simply add up: 100 + 5 and 200 + 5.
    EXPECT_EQ(c.transform().position(), (Vector3{105, 205, 0}));
    EXPECT_EQ(a.Find("b/c"), &c);
    // A path is followed from direct children; it is not a search through the whole subtree, so
    // the grandchild c is not found by its bare name.
    EXPECT_EQ(a.Find("c"), nullptr);

    GameObject& other = scene.CreateObject("other");
    other.transform().SetLocalPosition({-50, 10, 0});
    other.transform().SetLocalRotation(90);
    // With true the world placement is kept and the local values are recomputed: under a parent
    // turned by 90 degrees, c needs a local rotation of -90 to stay at 0. The trigonometry rounds,
    // hence the tolerances below.
    c.SetParent(&other, true);
    const Vector3 w = c.transform().position();
    EXPECT_NEAR(w.x, 105, 1e-3);
    EXPECT_NEAR(w.y, 205, 1e-3);
    EXPECT_NEAR(c.transform().rotation(), 0, 1e-4);
}

TEST(Transform, AnchorsFollowTheParentRect) {
    Scene scene({1000, 2000});
    GameObject& full = scene.CreateObject("full");
    // Anchors at opposite corners stretch the rect over its parent, here the 1000 x 2000 screen,
    // and its position is the middle.
    full.transform().SetAnchors({0, 0}, {1, 1});
    EXPECT_EQ(full.transform().size(), (Vector2{1000, 2000}));
    EXPECT_EQ(full.transform().position(), (Vector3{500, 1000, 0}));

    GameObject& topLeft = scene.CreateObject("tl", &full);
    topLeft.transform().SetAnchors({0, 1}, {0, 1});
    // The pivot is the point that position refers to. With anchor and pivot both at the top left,
    // the rect's own corner lands on (0, 2000), as y grows upwards.
    topLeft.transform().SetPivot({0, 1});
    topLeft.transform().SetSize({100, 50});
    EXPECT_EQ(topLeft.transform().position(), (Vector3{0, 2000, 0}));
    Vector2 corners[4];
    topLeft.transform().WorldCorners(corners);
    // The first corner is the bottom left: 2000 less the height of 50. The rect spans x 0 to 100
    // and y 1950 to 2000, so x = 150 falls outside.
    EXPECT_EQ(corners[0], (Vector2{0, 1950}));
    EXPECT_TRUE(topLeft.transform().Contains({50, 1975}));
    EXPECT_FALSE(topLeft.transform().Contains({150, 1975}));
}

}  // namespace
