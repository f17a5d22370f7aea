#include "pool/PoolManager.h"

#include <stdexcept>
#include <string>

#include "core/AddIfAbsent.h"
#include "platform/resources/Template.h"
#include "platform/resources/TemplateLoader.h"
#include "platform/scene/Scene.h"
#include "pool/PoolKey.h"

namespace blockshot {

PoolManager* PoolManager::_instance = nullptr;

void PoolManager::Awake() { _instance = this; }

void PoolManager::OnDestroy() {
    // The idle objects live under the holders, which go with the pool root; only the stacks
    // are ours to drop.
    for (auto& [key, stack] : m_Pools) stack.clear();
    m_Pools.clear();
    // A destroyed pool must not be reachable any more: later callers get none rather than a
    // dangling pool.
    if (_instance == this) _instance = nullptr;
}

engine::GameObject* PoolManager::GetGameObject(int key, const engine::Template* tpl) {
    auto it = m_Pools.find(key);
    if (it != m_Pools.end() && !it->second.empty()) {
        engine::GameObject* obj = it->second.back();
        it->second.pop_back();
        PoolKey* poolKey = obj->GetComponent<PoolKey>();
        if (poolKey && poolKey->m_iInitCounts < 0) {
            // Stocked and never out: it wakes as a top-level object, as one made now would.
            obj->SetParent(nullptr, true);
            obj->SetActive(true);
        } else {
            obj->SetActive(true);
            obj->SetParent(nullptr, true);
        }
        if (poolKey) ++poolKey->m_iInitCounts;
        return obj;
    }
    if (!tpl) return nullptr;
    return &MakeObject(key, *tpl, EnsureHolder(key));
}

engine::GameObject& PoolManager::EnsureHolder(int key) {
    if (m_Pools.count(key)) {
        if (engine::GameObject* holder = HolderFor(key)) return *holder;
    }
    m_Pools.try_emplace(key);
    engine::GameObject& made = scene().CreateObject(std::to_string(key));
    made.SetParent(&gameObject(), true);
    return made;
}

void PoolManager::Stock(int key, const engine::Template& tpl, std::size_t count) {
    if (!tpl.root().active) throw std::logic_error(tpl.file() + ": only an active template can be stocked in the pool");
    engine::GameObject& holder = EnsureHolder(key);
    std::vector<engine::GameObject*>& stack = m_Pools[key];
    if (stack.size() >= count) return;
    stack.reserve(count);
    // Built under a sleeping holder, nothing of the new objects wakes; the holder's idle
    // objects are inactive already and notice nothing.
    holder.SetActive(false);
    while (stack.size() < count) {
        engine::GameObject& obj = engine::Instantiate(scene(), tpl, &holder);
        obj.SetActive(false);
        PoolKey& poolKey = obj.AddComponent<PoolKey>();
        poolKey.SetKey(key);
        poolKey.m_root = &holder;
        // Its first hand-out counts as its making.
        poolKey.m_iInitCounts = -1;
        stack.push_back(&obj);
    }
    holder.SetActive(true);
}

engine::GameObject& PoolManager::MakeObject(int key, const engine::Template& tpl, engine::GameObject& holder) {
    engine::GameObject& obj = engine::Instantiate(scene(), tpl);
    PoolKey& poolKey = obj.AddComponent<PoolKey>();
    poolKey.SetKey(key);
    poolKey.m_root = &holder;
    poolKey.m_iInitCounts = 0;
    return obj;
}

engine::GameObject* PoolManager::HolderFor(int key) const { return gameObject().Find(std::to_string(key)); }

void PoolManager::Recycle(engine::GameObject* obj) {
    if (!obj) return;
    obj->SetActive(false);
    PoolKey* poolKey = obj->GetComponent<PoolKey>();
    if (!poolKey) {
        scene().Destroy(*obj);
        return;
    }
    obj->SetParent(poolKey->m_root, true);
    AddIfAbsent(m_Pools[poolKey->key()], obj);
}

}  // namespace blockshot
