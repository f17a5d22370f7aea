/*
 * Builds small templates whose objects start partly or wholly inactive and checks when their hooks
 * first run. The Hooks component logs through g_hooks, which the fixture aims at its own log; it
 * does not record Update, so a frame adds only first Starts. A build wakes what is active, and the
 * rest waits for SetActive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/Template.h"
#include "platform/resources/TemplateLoader.h"
#include "platform/scene/Scene.h"
#include "support/TempFolder.h"
#include "support/SceneFrame.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;
Log* g_hooks = nullptr;  // registry factories take no arguments

class Hooks : public Component {
protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDisable() override { Note("OnDisable"); }

private:
    void Note(const char* hook) {
        if (g_hooks) g_hooks->push_back(gameObject().name() + "." + hook);
    }
};

class TemplateLifecycle : public ::testing::Test {
protected:
    TemplateLifecycle() : m_store(m_assets.path()) {
        g_hooks = &m_log;
        m_registry.Register<Hooks>("Hooks");
        m_store.SetComponentRegistry(&m_registry);
        m_scene.services().resources = &m_store;
    }
    // Runs before the members are destroyed, so hooks fired by the scene's teardown find null and
    // log nothing.
    ~TemplateLifecycle() override { g_hooks = nullptr; }

    // Writes to one fixed path, and the store caches by path, so a test can use this for a single
    // template.
    const Template& Tpl(const char* json) {
        m_assets.Write("Prefabs/T.json", json);
        return *m_store.LoadTemplate("Prefabs/T");
    }

    Log m_log;  // outlives the scene, whose teardown still reports
    TempFolder m_assets;
    ResourceStore m_store;
    ComponentRegistry m_registry;
    Scene m_scene{{1080, 1920}};
};

TEST_F(TemplateLifecycle, AnInactiveSubtreeWakesAtItsFirstActivation) {
    GameObject& root = Instantiate(m_scene, Tpl(R"({"name": "Screen", "components": [{"type": "Hooks"}],
        "children": [{"name": "Tips", "active": false, "components": [{"type": "Hooks"}],
                      "children": [{"name": "Row", "components": [{"type": "Hooks"}]}]}]})"));
    EXPECT_EQ(m_log, (Log{"Screen.Awake", "Screen.OnEnable"}));
    // Lets Screen have its Start now, so the log cleared next will hold only what activating Tips
    // causes.
    StepSceneFrame(m_scene);
    m_log.clear();

    root.Find("Tips")->SetActive(true);
    // Row is not marked inactive itself; it slept only because of its parent, and so wakes in the
    // same call.
    EXPECT_EQ(m_log, (Log{"Tips.Awake", "Tips.OnEnable", "Row.Awake", "Row.OnEnable"}));
    m_log.clear();
    StepSceneFrame(m_scene);
    EXPECT_EQ(m_log, (Log{"Tips.Start", "Row.Start"}));
}

TEST_F(TemplateLifecycle, AnObjectMadeInactiveStaysAsleepUntilActivated) {
    GameObject& sleeper = Instantiate(m_scene, Tpl(R"({"name": "Boom", "active": false,
        "components": [{"type": "Hooks"}]})"));
    StepSceneFrame(m_scene);
    // Neither the build nor a whole frame may wake it, not even with Awake.
    EXPECT_TRUE(m_log.empty());
    sleeper.SetActive(true);
    StepSceneFrame(m_scene);
    sleeper.SetActive(false);
    // The complete history: waking happens within SetActive, Start in the frame after it, and
    // OnDisable at once on deactivation.
    EXPECT_EQ(m_log, (Log{"Boom.Awake", "Boom.OnEnable", "Boom.Start", "Boom.OnDisable"}));
}

}  // namespace
