/*
 * Runs a PoolManager inside a real scene and checks which object a request returns, where idle
 * objects are parked and when their hooks fire. Templates are written as JSON to a temporary
 * folder, loaded through the fixture's resource store and passed to GetGameObject or Stock under
 * an integer key. Recycle puts an object back under a holder, a child of the pool root named after
 * that key. The PoolKey component on a pooled object ties the steps together: it carries the key,
 * the holder and a reuse count that the tests read back.
 */
#include <gtest/gtest.h>

#include "GameComponents.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/Template.h"
#include "platform/scene/Scene.h"
#include "pool/PoolKey.h"
#include "pool/PoolManager.h"
#include "support/TempFolder.h"

using namespace blockshot;
using engine::GameObject;
using engine::Vector3;

namespace {

// Counts the hooks its objects receive, so a test can see when a stocked object wakes.
struct HookCounts {
    int awake = 0;
    int enable = 0;
    int disable = 0;
};
class HookCounter : public engine::Component {
public:
    // Static because the registry creates this component from a type name in JSON, which leaves no
    // place to pass a counter in. The hooks dereference it unchecked, so it must be set before an
    // object from Counted.json is made.
    static HookCounts* counts;

protected:
    void Awake() override { ++counts->awake; }
    void OnEnable() override { ++counts->enable; }
    void OnDisable() override { ++counts->disable; }
};
HookCounts* HookCounter::counts = nullptr;

class PoolManagerTest : public ::testing::Test {
protected:
    PoolManagerTest() : m_store(m_assets.path()) {
        m_assets.Write("Prefabs/Bullet.json", R"({"name": "Bullet", "rect": {"size": [10, 20]}})");
        m_assets.Write("Prefabs/Sleeper.json", R"({"name": "Sleeper", "active": false})");
        m_assets.Write("PrefabUI/AttributeRow.json", R"({"name": "AttributeRow"})");
        m_assets.Write("PrefabUI/SuitCell.json", R"({"name": "SuitCell"})");
        m_assets.Write("Prefabs/Counted.json",
                       R"({"name": "Counted", "components": [{"type": "HookCounter"}], "children": [{"name": "Part"}]})");
        RegisterGameComponents(m_registry);
        // The name must match the "type" string in Counted.json, and the registry must reach the
        // store before a test loads that template.
        m_registry.Register<HookCounter>("HookCounter");
        HookCounter::counts = &m_hooks;
        m_store.SetComponentRegistry(&m_registry);
        m_scene.services().resources = &m_store;
        m_poolRoot = &m_scene.CreateObject("PoolManager");
        // Away from the origin, so that parking an object by its local instead of its world
        // position would show up as a shift.
        m_poolRoot->transform().SetPosition({300, 400, 0});
        m_pool = &m_poolRoot->AddComponent<PoolManager>();
    }

    const engine::Template* Tpl(const char* path) { return m_store.LoadTemplate(path); }
    // Needs an object that carries a PoolKey; the component is not checked for null.
    static int InitCounts(GameObject* o) { return o->GetComponent<PoolKey>()->m_iInitCounts; }
    // Throws for a key that has no pool yet, so call it only after a request or a Stock for that
    // key.
    std::size_t Idle(int key) const { return m_pool->pools().at(key).size(); }

    // Declared before the scene and so destroyed after it: a hook that runs while the scene goes
    // down still has counters to write to.
    HookCounts m_hooks;
    // Must stay ahead of m_store, whose constructor takes this folder's path; members are
    // initialised in declaration order.
    TempFolder m_assets;
    engine::ResourceStore m_store;
    engine::ComponentRegistry m_registry;
    engine::Scene m_scene{{1080, 1920}};
    GameObject* m_poolRoot = nullptr;
    PoolManager* m_pool = nullptr;
};

TEST_F(PoolManagerTest, TheSingleInstanceIsTheWokenPool) { EXPECT_EQ(PoolManager::Instacne(), m_pool); }

TEST_F(PoolManagerTest, FirstRequestMakesTheHolderAndATopLevelObject) {
    GameObject* bullet = m_pool->GetGameObject(1007, Tpl("Prefabs/Bullet"));
    ASSERT_NE(bullet, nullptr);
    GameObject* holder = m_poolRoot->Find("1007");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(bullet->parent(), nullptr) << "in use, not parked under its holder";
    EXPECT_TRUE(bullet->activeInHierarchy());
    const PoolKey* key = bullet->GetComponent<PoolKey>();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->key(), 1007);
    EXPECT_EQ(key->m_root, holder);
    EXPECT_EQ(key->m_iInitCounts, 0);
    // The request has already created the key's pool, though nothing is idle in it.
    EXPECT_EQ(Idle(1007), 0u);
    EXPECT_EQ(m_pool->GetGameObject(1001, nullptr), nullptr) << "nothing idle and no template: none";
}

TEST_F(PoolManagerTest, HandedBackObjectsComeOutLastInFirstOut) {
    GameObject* a = m_pool->GetGameObject(1001, Tpl("Prefabs/Bullet"));
    GameObject* b = m_pool->GetGameObject(1001, Tpl("Prefabs/Bullet"));
    ASSERT_NE(a, b);
    a->transform().SetPosition({12, 34, 0});
    a->transform().SetLocalScale({2, 2, 1});
    m_pool->Recycle(a);
    m_pool->Recycle(b);
    GameObject* holder = m_poolRoot->Find("1001");
    EXPECT_EQ(a->parent(), holder);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(Idle(1001), 2u);

    // Parked in the order a, b, so b comes out first. Both were idle, so neither request builds an
    // object, and each ends with a reuse count of 1.
    EXPECT_EQ(m_pool->GetGameObject(1001, Tpl("Prefabs/Bullet")), b);
    EXPECT_EQ(m_pool->GetGameObject(1001, Tpl("Prefabs/Bullet")), a);
    for (GameObject* o : {a, b}) {
        EXPECT_TRUE(o->activeSelf());
        EXPECT_EQ(o->parent(), nullptr);
        EXPECT_EQ(InitCounts(o), 1);
    }
    EXPECT_EQ(a->transform().position(), Vector3(12, 34, 0)) << "world position survives parking and reuse";
    EXPECT_EQ(a->transform().localScale(), Vector3(2, 2, 1));
    // The holder lives below the pool root and must not appear at the top level of the scene.
    EXPECT_EQ(m_scene.FindRoot("1001"), nullptr);
}

TEST_F(PoolManagerTest, HandingBackTwiceKeepsOneEntry) {
    GameObject* a = m_pool->GetGameObject(1003, Tpl("Prefabs/Bullet"));
    m_pool->Recycle(a);
    // A second entry would hand the same object to two callers. With one entry, the next request
    // returns a and the one after it finds nothing idle and builds a fresh object with count 0.
    m_pool->Recycle(a);
    EXPECT_EQ(Idle(1003), 1u);
    EXPECT_EQ(a->parent(), m_poolRoot->Find("1003"));
    EXPECT_EQ(m_pool->GetGameObject(1003, Tpl("Prefabs/Bullet")), a);
    GameObject* fresh = m_pool->GetGameObject(1003, Tpl("Prefabs/Bullet"));
    EXPECT_NE(fresh, a);
    EXPECT_EQ(InitCounts(fresh), 0);
}

TEST_F(PoolManagerTest, ForeignAndAbsentObjectsAreNotKept) {
    GameObject& stranger = m_scene.CreateObject("stranger");
    // Without a PoolKey there is no pool to return to, so the object is switched off and marked
    // destroyed at once, but leaves the scene at the flush.
    m_pool->Recycle(&stranger);
    EXPECT_FALSE(stranger.activeSelf());
    EXPECT_TRUE(stranger.isDestroyed());
    m_pool->Recycle(nullptr);
    m_scene.FlushDestroys();
    EXPECT_EQ(m_scene.FindRoot("stranger"), nullptr);
    EXPECT_TRUE(m_pool->pools().empty());
}

TEST_F(PoolManagerTest, ANewObjectTakesTheTemplatesActiveStateAndReuseActivatesIt) {
    GameObject* sleeper = m_pool->GetGameObject(1009, Tpl("Prefabs/Sleeper"));
    EXPECT_FALSE(sleeper->activeSelf());
    m_pool->Recycle(sleeper);
    EXPECT_TRUE(m_pool->GetGameObject(1009, Tpl("Prefabs/Sleeper"))->activeSelf());
}

TEST_F(PoolManagerTest, KeyWithTwoTemplatesMakesWhatTheCallerPasses) {
    GameObject* row = m_pool->GetGameObject(1005, Tpl("PrefabUI/AttributeRow"));
    GameObject* cell = m_pool->GetGameObject(1005, Tpl("PrefabUI/SuitCell"));
    // Nothing was recycled, so this must be a third object even though its template matches the
    // first.
    GameObject* row2 = m_pool->GetGameObject(1005, Tpl("PrefabUI/AttributeRow"));
    EXPECT_EQ(row->name(), "AttributeRow");
    EXPECT_EQ(cell->name(), "SuitCell");
    EXPECT_NE(row, row2);
    GameObject* holder = m_poolRoot->Find("1005");
    EXPECT_EQ(cell->GetComponent<PoolKey>()->m_root, holder) << "later requests find the holder by name";
    std::size_t holders = 0;
    // Find would return one match and hide a duplicate, so the children are counted by name.
    for (std::size_t i = 0; i < m_poolRoot->childCount(); ++i) holders += m_poolRoot->child(i)->name() == "1005";
    EXPECT_EQ(holders, 1u);
}

TEST_F(PoolManagerTest, StockedObjectsSleepUntilHandedOutAndThenLookNewlyMade) {
    GameObject* before = m_pool->GetGameObject(1002, Tpl("Prefabs/Counted"));
    m_pool->Recycle(before);
    // Taken after the first object has been woken and parked, so its own hooks do not count
    // against the stocking.
    const HookCounts afterOne = m_hooks;
    // Three is a target, not an amount to add: with one object idle, two more are made.
    m_pool->Stock(1002, *Tpl("Prefabs/Counted"), 3);
    EXPECT_EQ(Idle(1002), 3u) << "filled up to three, counting the one handed back";
    EXPECT_EQ(m_hooks.awake, afterOne.awake) << "stocking wakes nothing";
    EXPECT_EQ(m_hooks.enable, afterOne.enable);
    EXPECT_EQ(m_hooks.disable, afterOne.disable);
    GameObject* holder = m_poolRoot->Find("1002");
    ASSERT_NE(holder, nullptr);
    // The holder stays active, so the stocked objects sleep through their own inactive flag.
    EXPECT_TRUE(holder->activeSelf());
    for (std::size_t i = 0; i < holder->childCount(); ++i) EXPECT_FALSE(holder->child(i)->activeSelf());

    GameObject* stocked = m_pool->GetGameObject(1002, Tpl("Prefabs/Counted"));
    ASSERT_NE(stocked, before);
    EXPECT_EQ(m_hooks.awake, afterOne.awake + 1) << "woken when first handed out";
    EXPECT_EQ(m_hooks.enable, afterOne.enable + 1);
    EXPECT_TRUE(stocked->activeInHierarchy());
    EXPECT_EQ(stocked->parent(), nullptr);
    EXPECT_NE(stocked->Find("Part"), nullptr);
    // Coming out of the stock for the first time is not a reuse; the count rises only after a
    // Recycle, as the next steps show.
    EXPECT_EQ(InitCounts(stocked), 0) << "as an object made at this request";
    EXPECT_EQ(stocked->GetComponent<PoolKey>()->m_root, holder);

    m_pool->Recycle(stocked);
    EXPECT_EQ(m_pool->GetGameObject(1002, nullptr), stocked) << "no template needed while the stock lasts";
    EXPECT_EQ(InitCounts(stocked), 1);
    // Two are idle here: three stocked, one taken, returned and taken again. Asking for one
    // neither adds nor trims.
    m_pool->Stock(1002, *Tpl("Prefabs/Counted"), 1);
    EXPECT_EQ(Idle(1002), 2u) << "a stock already large enough is left as it is";

    EXPECT_THROW(m_pool->Stock(1009, *Tpl("Prefabs/Sleeper"), 1), std::logic_error)
        << "a stocked object is handed out active, so the template must be";
}

TEST_F(PoolManagerTest, DestroyingThePoolRootTakesTheIdleObjectsAndTheInstance) {
    GameObject* a = m_pool->GetGameObject(1001, Tpl("Prefabs/Bullet"));
    m_pool->Recycle(a);
    m_scene.Destroy(*m_poolRoot);
    // Destroy is deferred, so the flush must run before the checks. The idle object hangs below
    // the root through its holder and goes with it, leaving no top-level objects.
    m_scene.FlushDestroys();
    EXPECT_EQ(m_scene.rootCount(), 0u);
    EXPECT_EQ(PoolManager::Instacne(), nullptr);
}

}  // namespace
