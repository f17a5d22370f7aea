#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cassert>

#include "platform/scene/Scene.h"

namespace engine {

GameObject::ChildSnapshot::ChildSnapshot(const GameObject& parent)
    : m_stack(parent.m_scene->m_walkStack), m_begin(m_stack.size()) {
    for (const auto& c : parent.m_children) m_stack.push_back(c.get());
    m_end = m_stack.size();
}

GameObject::ChildSnapshot::~ChildSnapshot() { m_stack.resize(m_begin); }

GameObject::GameObject(Scene& scene, std::string name)
    : m_scene(&scene), m_name(std::move(name)), m_transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::ActivateComponent(Component& c) {
    if (!c.m_awoken) {
        c.m_awoken = true;
        c.Awake();
    }
    // Awake may have disabled it, or put its object to sleep.
    if (c.m_enabled && !c.m_destroyed && !c.m_enableSent && m_activeInHierarchy) {
        c.m_enableSent = true;
        c.OnEnable();
    }
}

void GameObject::DeactivateComponent(Component& c) {
    if (!c.m_enableSent) return;
    c.m_enableSent = false;
    c.OnDisable();
}

void GameObject::RefreshActiveInHierarchy() {
    const bool parentActive = m_parent ? m_parent->m_activeInHierarchy : true;
    const bool shouldBeActive = m_inScene && !m_destroyPending && m_activeSelf && parentActive;
    if (shouldBeActive == m_activeInHierarchy) {
        // Moved out of a tree that is waking before its turn came: wake it here.
        if (m_hooksPending) RunActivationHooks();
        return;
    }
    if (shouldBeActive) {
        // The whole subtree is active before any hook runs, so an OnEnable that looks at (or
        // parents objects under) its children finds them active.
        MarkActive();
        RunActivationHooks();
        return;
    }
    m_activeInHierarchy = false;
    m_hooksPending = false;  // a node still waiting for its turn never had OnEnable
    // Components added by these hooks find the object asleep and stay so.
    const std::size_t componentCount = m_components.size();
    for (std::size_t i = 0; i < componentCount; ++i) {
        if (m_activeInHierarchy) return;  // a hook reversed us; it has done the rest
        DeactivateComponent(*m_components[i]);
    }
    const ChildSnapshot children(*this);
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (m_activeInHierarchy) return;
        // One a hook moved away was refreshed where it landed.
        if (children[i]->m_parent == this) children[i]->RefreshActiveInHierarchy();
    }
}

void GameObject::MarkActive() {
    m_activeInHierarchy = true;
    m_hooksPending = true;
    for (auto& c : m_children) {
        if (!c->m_activeInHierarchy && c->m_inScene && !c->m_destroyPending && c->m_activeSelf) c->MarkActive();
    }
}

void GameObject::RunActivationHooks() {
    m_hooksPending = false;
    // Components added by these hooks wake as they are added.
    const std::size_t componentCount = m_components.size();
    for (std::size_t i = 0; i < componentCount; ++i) {
        if (!m_activeInHierarchy) return;  // a hook deactivated us; that took care of the rest
        ActivateComponent(*m_components[i]);
    }
    const ChildSnapshot children(*this);
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (!m_activeInHierarchy) return;
        // One a hook moved away woke (or not) where it landed; one moved in woke on arrival.
        GameObject* child = children[i];
        if (child->m_parent == this && child->m_hooksPending) child->RunActivationHooks();
    }
}

Component& GameObject::AddComponentObject(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.m_gameObject = this;
    m_components.push_back(std::move(component));
    if (m_activeInHierarchy && !m_hooksPending) ActivateComponent(c);
    return c;
}

int GameObject::siblingIndex() const {
    const auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
    const int current = siblingIndex();
    if (current < 0) return;
    std::unique_ptr<GameObject> self = std::move(list[static_cast<std::size_t>(current)]);
    list.erase(list.begin() + current);
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* p = m_parent; p; p = p->m_parent) {
        if (p == &ancestor) return true;
    }
    return false;
}

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    if (!m_parent) return m_scene->TakeRoot(*this);
    auto& siblings = m_parent->m_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    assert(it != siblings.end() && "a child missing from its parent's list");
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    m_parent = nullptr;
    return self;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorld) {
    if (newParent == m_parent) return;
    assert((!newParent || (newParent != this && !newParent->IsDescendantOf(*this))) &&
           "SetParent would make a cycle");
    const Vector3 worldPos = m_transform.position();
    const float worldRot = m_transform.rotation();
    const Vector3 worldScale = m_transform.lossyScale();

    std::unique_ptr<GameObject> self = DetachFromParent();
    if (!self) return;  // a detached tree's root: nothing owns it here
    if (newParent) {
        newParent->m_children.push_back(std::move(self));
        m_parent = newParent;
    } else {
        m_scene->m_roots.push_back(std::move(self));
    }
    const bool inScene = newParent ? newParent->m_inScene : true;
    auto mark = [](GameObject& o, bool value, auto& recurse) -> void {
        o.m_inScene = value;
        for (auto& c : o.m_children) recurse(*c, value, recurse);
    };
    mark(*this, inScene, mark);

    if (keepWorld) {
        const RectTransform* p = m_transform.parent();
        const float parentRot = p ? p->rotation() : 0.0f;
        const Vector3 parentScale = p ? p->lossyScale() : Vector3{1.0f, 1.0f, 1.0f};
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        m_transform.SetLocalRotation(worldRot - parentRot);
        m_transform.SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                                   safeDiv(worldScale.z, parentScale.z)});
        m_transform.SetPosition(worldPos);
    }
    RefreshActiveInHierarchy();
    // Moved across the edge of a tree the end of the frame is tearing down: what was torn
    // down (or was to go) still goes, and what joins a torn-down tree goes with it.
    if (m_destroyPending || (newParent && newParent->m_tornDown)) m_scene->QueueDestroy(*this);
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : current->m_children) {
            if (c->m_name == segment) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

}  // namespace engine
