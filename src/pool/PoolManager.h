#pragma once
#include <unordered_map>
#include <vector>

#include "platform/scene/Component.h"

namespace engine {
class Template;
}

namespace blockshot {

// The one object pool: an idle stack (last in, first out) per integer key. Sits on the pool
// root; idle objects of a key are inactive children of the holder named by the key
// ("1007") under the root. The key alone picks the stack; the template is used only when
// the stack is empty. The pool never looks at what an object is: callers parent, place and
// reset objects themselves.
class PoolManager : public engine::Component {
public:
    PoolManager() = default;

    // The single pool, set when it wakes; none before that and after it is destroyed.
    static PoolManager* Instacne() { return _instance; }

    // The newest idle object of `key` (activated, made top-level keeping its world
    // position), else a new top-level object from `tpl` (active as the template says).
    // None only when a new object is needed and `tpl` is absent.
    engine::GameObject* GetGameObject(int key, const engine::Template* tpl);
    // Hands an object back: deactivated and parked under its holder, pushed once. An object
    // the pool did not make is destroyed instead. Absent objects are ignored.
    void Recycle(engine::GameObject* obj);
    // Makes idle objects of `key` from `tpl` until its stack holds `count`, so play takes them
    // instead of building at the moment they are needed. The objects do not wake here: each
    // wakes when it is first handed out, as one made at that request would. `tpl`'s root
    // must be active, since a stocked object is handed out active.
    void Stock(int key, const engine::Template& tpl, std::size_t count);

    const std::unordered_map<int, std::vector<engine::GameObject*>>& pools() const { return m_Pools; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::GameObject& MakeObject(int key, const engine::Template& tpl, engine::GameObject& holder);
    engine::GameObject* HolderFor(int key) const;
    // The holder of `key`, made (with its stack) on the key's first use.
    engine::GameObject& EnsureHolder(int key);

    static PoolManager* _instance;
    std::unordered_map<int, std::vector<engine::GameObject*>> m_Pools;
};

}  // namespace blockshot
