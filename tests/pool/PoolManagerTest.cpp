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

class PoolManagerTest : public ::testing::Test {
protected:
    PoolManagerTest() : m_store(m_assets.path()) {
        m_assets.Write("Prefabs/Bullet.json", R"({"name": "Bullet", "rect": {"size": [10, 20]}})");
        m_assets.Write("Prefabs/Sleeper.json", R"({"name": "Sleeper", "active": false})");
        m_assets.Write("PrefabUI/AttributeRow.json", R"({"name": "AttributeRow"})");
        m_assets.Write("PrefabUI/SuitCell.json", R"({"name": "SuitCell"})");
        RegisterGameComponents(m_registry);
        m_store.SetComponentRegistry(&m_registry);
        m_scene.services().resources = &m_store;
        m_poolRoot = &m_scene.CreateObject("PoolManager");
        m_poolRoot->transform().SetPosition({300, 400, 0});
        m_pool = &m_poolRoot->AddComponent<PoolManager>();
    }

    const engine::Template* Tpl(const char* path) { return m_store.LoadTemplate(path); }
    static int InitCounts(GameObject* o) { return o->GetComponent<PoolKey>()->m_iInitCounts; }
    std::size_t Idle(int key) const { return m_pool->pools().at(key).size(); }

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

    EXPECT_EQ(m_pool->GetGameObject(1001, Tpl("Prefabs/Bullet")), b);
    EXPECT_EQ(m_pool->GetGameObject(1001, Tpl("Prefabs/Bullet")), a);
    for (GameObject* o : {a, b}) {
        EXPECT_TRUE(o->activeSelf());
        EXPECT_EQ(o->parent(), nullptr);
        EXPECT_EQ(InitCounts(o), 1);
    }
    EXPECT_EQ(a->transform().position(), Vector3(12, 34, 0)) << "world position survives parking and reuse";
    EXPECT_EQ(a->transform().localScale(), Vector3(2, 2, 1));
    EXPECT_EQ(m_scene.FindRoot("1001"), nullptr);
}

TEST_F(PoolManagerTest, HandingBackTwiceKeepsOneEntry) {
    GameObject* a = m_pool->GetGameObject(1003, Tpl("Prefabs/Bullet"));
    m_pool->Recycle(a);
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
    GameObject* row2 = m_pool->GetGameObject(1005, Tpl("PrefabUI/AttributeRow"));
    EXPECT_EQ(row->name(), "AttributeRow");
    EXPECT_EQ(cell->name(), "SuitCell");
    EXPECT_NE(row, row2);
    GameObject* holder = m_poolRoot->Find("1005");
    EXPECT_EQ(cell->GetComponent<PoolKey>()->m_root, holder) << "later requests find the holder by name";
    std::size_t holders = 0;
    for (std::size_t i = 0; i < m_poolRoot->childCount(); ++i) holders += m_poolRoot->child(i)->name() == "1005";
    EXPECT_EQ(holders, 1u);
}

TEST_F(PoolManagerTest, DestroyingThePoolRootTakesTheIdleObjectsAndTheInstance) {
    GameObject* a = m_pool->GetGameObject(1001, Tpl("Prefabs/Bullet"));
    m_pool->Recycle(a);
    m_scene.Destroy(*m_poolRoot);
    m_scene.FlushDestroys();
    EXPECT_EQ(m_scene.rootCount(), 0u);
    EXPECT_EQ(PoolManager::Instacne(), nullptr);
}

}  // namespace
