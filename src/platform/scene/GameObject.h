#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/RectTransform.h"

namespace engine {

class Scene;

// A node of the scene tree. Owned by its parent (or by the Scene for roots) through
// unique_ptr; everyone else holds plain pointers, which stay valid until the object is
// destroyed at the end of the frame in which Destroy was called. Reparenting moves ownership
// but never the object, so pointers survive it.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    Scene& scene() const { return *m_scene; }
    RectTransform& transform() { return m_transform; }
    const RectTransform& transform() const { return m_transform; }

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    // Runs Awake/OnEnable or OnDisable on the affected subtree before returning.
    void SetActive(bool active);
    bool isDestroyed() const { return m_destroyPending; }

    // --- hierarchy ---------------------------------------------------------------------------
    GameObject* parent() const { return m_parent; }
    std::size_t childCount() const { return m_children.size(); }
    GameObject* child(std::size_t index) const { return m_children[index].get(); }
    int siblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // nullptr makes it a root. With keepWorld the world position, rotation and scale survive.
    void SetParent(GameObject* parent, bool keepWorld = true);
    // Room for this many children: a node that gathers pooled objects in play takes them
    // without growing its list mid-frame.
    void ReserveChildren(std::size_t count) { m_children.reserve(count); }
    bool IsDescendantOf(const GameObject& ancestor) const;
    // Direct path lookup among children: "a/b" is child "a", then its child "b". Inactive
    // children count. No recursion beyond the path.
    GameObject* Find(std::string_view path) const;

    // --- components --------------------------------------------------------------------------
    template <class T, class... Args> T& AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    // Appends to `out` (not cleared), self first, depth-first in sibling order.
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    Component& AddComponentObject(std::unique_ptr<Component> component);
    std::size_t componentCount() const { return m_components.size(); }
    Component& component(std::size_t index) const { return *m_components[index]; }

private:
    friend class Scene;
    friend class Component;

    // The children as they were when a walk began, kept on the scene's scratch stack, so
    // hooks run during the walk may reparent, add or destroy children freely. The pointers
    // stay valid for the walk: objects are freed only at the end of the frame.
    class ChildSnapshot {
    public:
        explicit ChildSnapshot(const GameObject& parent);
        ChildSnapshot(const ChildSnapshot&) = delete;
        ChildSnapshot& operator=(const ChildSnapshot&) = delete;
        ~ChildSnapshot();
        std::size_t size() const { return m_end - m_begin; }
        // By index into the stack each time: a nested walk may grow (and move) it.
        GameObject* operator[](std::size_t i) const { return m_stack[m_begin + i]; }

    private:
        std::vector<GameObject*>& m_stack;
        std::size_t m_begin;
        std::size_t m_end;
    };

    template <class T> void CollectComponents(std::vector<T*>& out, bool includeInactive) const;
    void RefreshActiveInHierarchy();
    void MarkActive();
    void RunActivationHooks();
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    std::unique_ptr<GameObject> DetachFromParent();

    Scene* m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_inScene = false;      // reachable from the scene's roots (templates build outside)
    bool m_destroyPending = false;
    bool m_queuedForDestroy = false;  // in the scene's destroy list until it is freed
    bool m_tornDown = false;          // its OnDisable/OnDestroy have run; freed soon
    bool m_hooksPending = false;  // active in the hierarchy, its Awake/OnEnable still to come
    GameObject* m_parent = nullptr;
    RectTransform m_transform;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

// ---------------------------------------------------------------------------------------------

template <class T, class... Args> T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    return static_cast<T&>(AddComponentObject(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T> T* GameObject::GetComponent() const {
    if constexpr (std::is_same_v<T, RectTransform>) {
        return const_cast<RectTransform*>(&m_transform);
    } else {
        for (const auto& c : m_components) {
            if (c->m_destroyed) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy && m_inScene) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : m_children) {
        if (!includeInactive && !child->m_activeSelf) continue;
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->m_parent) {
        if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T> void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && m_inScene && !m_activeInHierarchy) return;
    CollectComponents<T>(out, includeInactive);
}

template <class T> void GameObject::CollectComponents(std::vector<T*>& out, bool includeInactive) const {
    for (const auto& c : m_components) {
        if (c->m_destroyed) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const auto& child : m_children) {
        if (includeInactive || child->m_activeSelf) child->CollectComponents<T>(out, includeInactive);
    }
}

template <class T> T* Component::GetComponent() const { return m_gameObject->GetComponent<T>(); }

}  // namespace engine
