// Hooks that change the tree while the engine walks it: every hook, every kind of change.
// Each probe checks its own hook order as it goes; after every step the test checks that
// the tree and the probes agree (awake and enabled exactly where active), and at the end
// that everything that woke was destroyed and freed.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "support/SceneFrame.h"

using namespace engine;

namespace {

enum class Hook { Awake, OnEnable, Start, Update, OnDisable, OnDestroy };
enum class Change {
    MoveSelfOut,
    MoveNextSiblingOut,
    MoveIntoTree,
    AddSibling,
    AddComponent,
    DestroySelf,
    DestroyNextSibling,
    DestroyParent,
};

const char* Name(Hook hook) {
    switch (hook) {
        case Hook::Awake: return "Awake";
        case Hook::OnEnable: return "OnEnable";
        case Hook::Start: return "Start";
        case Hook::Update: return "Update";
        case Hook::OnDisable: return "OnDisable";
        case Hook::OnDestroy: return "OnDestroy";
    }
    return "?";
}

const char* Name(Change change) {
    switch (change) {
        case Change::MoveSelfOut: return "MoveSelfOut";
        case Change::MoveNextSiblingOut: return "MoveNextSiblingOut";
        case Change::MoveIntoTree: return "MoveIntoTree";
        case Change::AddSibling: return "AddSibling";
        case Change::AddComponent: return "AddComponent";
        case Change::DestroySelf: return "DestroySelf";
        case Change::DestroyNextSibling: return "DestroyNextSibling";
        case Change::DestroyParent: return "DestroyParent";
    }
    return "?";
}

// What one probe has been told, kept apart from the probe so it outlives it.
struct Track {
    std::string name;
    bool awoken = false;
    bool enabled = false;  // between OnEnable and OnDisable
    bool started = false;
    bool destroyed = false;
    bool freed = false;
};

struct Journal {
    std::deque<Track> tracks;  // stable addresses
    std::vector<std::string> faults;
    bool acted = false;
};

class Probe : public Component {
public:
    Probe(Journal& journal, std::string name) : m_journal(journal), m_track(journal.tracks.emplace_back()) {
        m_track.name = std::move(name);
    }
    ~Probe() override { m_track.freed = true; }

    const Track& track() const { return m_track; }
    Hook actOn = Hook::Awake;
    std::function<void()> act;  // run once, the first time `actOn` arrives

protected:
    void Awake() override {
        Expect(!m_track.awoken, "Awake twice");
        m_track.awoken = true;
        Arrived(Hook::Awake);
    }
    void OnEnable() override {
        Expect(m_track.awoken, "OnEnable before Awake");
        Expect(!m_track.enabled, "OnEnable twice in a row");
        Expect(!m_track.destroyed, "OnEnable after OnDestroy");
        Expect(gameObject().activeInHierarchy(), "OnEnable while inactive");
        m_track.enabled = true;
        Arrived(Hook::OnEnable);
    }
    void Start() override {
        Expect(m_track.awoken && m_track.enabled, "Start before Awake and OnEnable");
        Expect(!m_track.started, "Start twice");
        m_track.started = true;
        Arrived(Hook::Start);
    }
    void Update() override {
        Expect(m_track.started && m_track.enabled, "Update before Start or while disabled");
        Arrived(Hook::Update);
    }
    void OnDisable() override {
        Expect(m_track.enabled, "OnDisable without OnEnable");
        m_track.enabled = false;
        Arrived(Hook::OnDisable);
    }
    void OnDestroy() override {
        Expect(m_track.awoken, "OnDestroy without Awake");
        Expect(!m_track.enabled, "OnDestroy before OnDisable");
        Expect(!m_track.destroyed, "OnDestroy twice");
        m_track.destroyed = true;
        Arrived(Hook::OnDestroy);
    }

private:
    void Expect(bool ok, const char* fault) {
        if (!ok) m_journal.faults.push_back(m_track.name + ": " + fault);
    }
    void Arrived(Hook hook) {
        if (hook != actOn || !act) return;
        auto once = std::move(act);
        act = nullptr;
        m_journal.acted = true;
        once();
    }

    Journal& m_journal;
    Track& m_track;
};

// Probes and tree agree: an object is active where it and all its parents are (one waiting
// to be destroyed may only stay as it was), and its probes are awake and enabled exactly
// there; nothing still in the tree has been destroyed.
void CheckObject(const GameObject& object, bool parentActive, bool dying, Journal& journal, const std::string& step) {
    dying = dying || object.isDestroyed();
    const bool active = dying ? object.activeInHierarchy() && parentActive : parentActive && object.activeSelf();
    if (object.activeInHierarchy() != active) {
        journal.faults.push_back(step + ": " + object.name() + (active ? " should be active" : " should be inactive"));
    }
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const auto* probe = dynamic_cast<const Probe*>(&object.component(i));
        if (!probe) continue;
        const Track& t = probe->track();
        const bool shouldRun = active && probe->enabled();
        if (shouldRun && !t.awoken) journal.faults.push_back(step + ": " + t.name + " active but never woke");
        if (shouldRun != t.enabled) {
            journal.faults.push_back(step + ": " + t.name + (shouldRun ? " active without OnEnable" : " inactive without OnDisable"));
        }
        if (t.destroyed) journal.faults.push_back(step + ": " + t.name + " destroyed but still in the tree");
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) CheckObject(*object.child(i), active, dying, journal, step);
}

void CheckTree(const Scene& scene, Journal& journal, const std::string& step) {
    for (std::size_t i = 0; i < scene.rootCount(); ++i) CheckObject(*scene.root(i), true, false, journal, step);
}

class TreeChange : public ::testing::TestWithParam<std::tuple<Hook, Change>> {};

TEST_P(TreeChange, LeavesEveryObjectInTheStateOfItsPlace) {
    const auto [hook, change] = GetParam();
    Journal journal;  // outlives the scene, whose teardown still reports
    auto scene = std::make_unique<Scene>(Vector2{1080, 1920});
    auto probeOn = [&](GameObject& o, std::string name) -> Probe& { return o.AddComponent<Probe>(journal, std::move(name)); };

    // Home and Stray are live roots; P is the tree being walked, with three children. P
    // starts inactive so its children's first activation is a walk over siblings.
    GameObject& home = scene->CreateObject("Home");
    probeOn(home, "Home");
    GameObject& stray = scene->CreateObject("Stray");
    probeOn(stray, "Stray");
    GameObject& p = scene->CreateObject("P");
    p.SetActive(false);
    probeOn(p, "P");
    GameObject& a = scene->CreateObject("A", &p);
    Probe& actor = probeOn(a, "A");
    GameObject& b = scene->CreateObject("B", &p);
    probeOn(b, "B");
    GameObject& c = scene->CreateObject("C", &p);
    probeOn(c, "C");

    actor.actOn = hook;
    actor.act = [&, change = change] {
        switch (change) {
            case Change::MoveSelfOut: a.SetParent(&home); break;
            case Change::MoveNextSiblingOut: b.SetParent(&home); break;
            case Change::MoveIntoTree: stray.SetParent(&p); break;
            case Change::AddSibling: {
                auto n = scene->CreateDetached("N");
                probeOn(*n, "N");
                scene->Adopt(std::move(n), &p);
                break;
            }
            case Change::AddComponent: probeOn(a, "A+"); break;
            case Change::DestroySelf: scene->Destroy(a); break;
            case Change::DestroyNextSibling: scene->Destroy(b); break;
            case Change::DestroyParent: scene->Destroy(p); break;
        }
    };

    // The same steps whatever the change did; P is looked up each time, as it may be gone.
    // (The change itself runs before anything of the fixture has been freed.)
    auto step = [&](const char* name, auto&& action) {
        if (GameObject* tree = scene->FindRoot("P")) action(*tree);
        CheckTree(*scene, journal, name);
    };
    step("wake", [](GameObject& tree) { tree.SetActive(true); });
    StepSceneFrame(*scene);
    StepSceneFrame(*scene);
    CheckTree(*scene, journal, "frames");
    step("sleep", [](GameObject& tree) { tree.SetActive(false); });
    step("wake again", [](GameObject& tree) { tree.SetActive(true); });
    step("destroy", [&](GameObject& tree) { scene->Destroy(tree); });
    StepSceneFrame(*scene);
    CheckTree(*scene, journal, "end of frame");
    StepSceneFrame(*scene);
    StepSceneFrame(*scene);
    CheckTree(*scene, journal, "after");
    EXPECT_TRUE(journal.acted) << "the change never ran";

    // Whatever is still active has started by now.
    for (std::size_t i = 0; i < scene->rootCount(); ++i) {
        std::vector<Probe*> live;
        scene->root(i)->GetComponentsInChildren<Probe>(live);
        for (Probe* probe : live) EXPECT_TRUE(probe->track().started) << probe->track().name << " never started";
    }

    scene.reset();
    for (const Track& t : journal.tracks) {
        EXPECT_TRUE(t.freed) << t.name << " outlived its scene";
        EXPECT_TRUE(!t.awoken || t.destroyed) << t.name << " woke but never had OnDestroy";
    }
    for (const std::string& fault : journal.faults) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(
    EveryHookEveryChange, TreeChange,
    ::testing::Combine(::testing::Values(Hook::Awake, Hook::OnEnable, Hook::Start, Hook::Update, Hook::OnDisable,
                                         Hook::OnDestroy),
                       ::testing::Values(Change::MoveSelfOut, Change::MoveNextSiblingOut, Change::MoveIntoTree,
                                         Change::AddSibling, Change::AddComponent, Change::DestroySelf,
                                         Change::DestroyNextSibling, Change::DestroyParent)),
    [](const ::testing::TestParamInfo<std::tuple<Hook, Change>>& info) {
        return std::string(Name(std::get<0>(info.param))) + "_" + Name(std::get<1>(info.param));
    });

}  // namespace
