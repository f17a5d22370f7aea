#include "platform/scene/Scene.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kReferenceWidth = 900.0f;
}  // namespace

Scene::Scene(Vector2 screenSize) : m_screenSize(screenSize), m_canvasScale(screenSize.x / kReferenceWidth) {
    m_frameComponents.reserve(1024);
    m_destroyQueue.reserve(64);
    m_flushList.reserve(64);
    m_walkStack.reserve(256);
    // Objects pass through the top level on their way between parents (a pooled one taken out,
    // and a second taken inside its wake): room for them, so such a moment never grows the list.
    m_roots.reserve(64);
}

Scene::~Scene() {
    // Last roots first, so objects built later (which may point at earlier ones) go first.
    // Every hook runs before anything is freed; the destroy list holds what hooks moved into
    // trees already torn down.
    for (;;) {
        GameObject* next = nullptr;
        for (std::size_t i = m_roots.size(); i-- > 0 && !next;) {
            if (!m_roots[i]->m_tornDown) next = m_roots[i].get();
        }
        if (!next && !m_destroyQueue.empty()) {
            next = m_destroyQueue.back();
            m_destroyQueue.pop_back();
        }
        if (!next) break;
        Teardown(*next);
    }
    m_roots.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    return Adopt(CreateDetached(std::move(name)), parent);
}

std::unique_ptr<GameObject> Scene::CreateDetached(std::string name) {
    return std::make_unique<GameObject>(*this, std::move(name));
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
    GameObject& o = *object;
    if (parent) {
        o.m_parent = parent;
        parent->m_children.push_back(std::move(object));
        // A detached parent (a template under construction) keeps its children detached too.
        if (!parent->m_inScene) return o;
    } else {
        m_roots.push_back(std::move(object));
    }
    // Mark the whole subtree before waking anything, so a hook that looks around sees a
    // consistent tree.
    struct Marker {
        static void Mark(GameObject& g) {
            g.m_inScene = true;
            for (auto& c : g.m_children) Mark(*c);
        }
    };
    Marker::Mark(o);
    o.RefreshActiveInHierarchy();
    return o;
}

void Scene::Destroy(GameObject& object) { QueueDestroy(object); }

void Scene::QueueDestroy(GameObject& object) {
    if (object.m_queuedForDestroy) return;
    object.m_queuedForDestroy = true;
    object.m_destroyPending = true;
    m_destroyQueue.push_back(&object);
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : m_roots) {
        if (r->name() == name) return r.get();
    }
    return nullptr;
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject& object) {
    auto it = std::find_if(m_roots.begin(), m_roots.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == m_roots.end()) return nullptr;
    std::unique_ptr<GameObject> self = std::move(*it);
    m_roots.erase(it);
    return self;
}

void Scene::CollectActiveComponents(GameObject& object) {
    for (auto& c : object.m_components) {
        if (c->m_enabled && !c->m_destroyed) m_frameComponents.push_back(c.get());
    }
    for (auto& child : object.m_children) {
        if (child->m_activeInHierarchy) CollectActiveComponents(*child);
    }
}

void Scene::RunStarts() {
    m_frameComponents.clear();
    for (auto& r : m_roots) {
        if (r->m_activeInHierarchy) CollectActiveComponents(*r);
    }
    for (std::size_t i = 0; i < m_frameComponents.size(); ++i) {
        Component* c = m_frameComponents[i];
        if (!c->m_started && c->isActiveAndEnabled()) {
            c->m_started = true;
            c->Start();
        }
    }
}

void Scene::RunUpdates() {
    // The list gathered by RunStarts: what was alive when the frame began. Objects made during
    // this frame's updates start and update from the next frame on.
    for (std::size_t i = 0; i < m_frameComponents.size(); ++i) {
        Component* c = m_frameComponents[i];
        if (c->m_started && c->isActiveAndEnabled()) c->Update();
    }
}

void Scene::RunTimers() { m_timers.RunDue(m_clock.timeAsDouble()); }

void Scene::Teardown(GameObject& object) {
    if (object.m_tornDown) return;
    object.m_tornDown = true;
    object.m_destroyPending = true;
    const std::size_t componentCount = object.m_components.size();
    for (std::size_t i = 0; i < componentCount; ++i) object.DeactivateComponent(*object.m_components[i]);
    object.m_activeInHierarchy = false;
    object.m_hooksPending = false;
    {
        const GameObject::ChildSnapshot children(object);
        for (std::size_t i = 0; i < children.size(); ++i) {
            // One a hook carried away before its turn lives on where it landed.
            if (children[i]->m_parent == &object) Teardown(*children[i]);
        }
    }
    // Components added on the way never woke; they are marked all the same.
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        Component& c = *object.m_components[i];
        if (c.m_destroyed) continue;
        c.m_destroyed = true;
        if (c.m_awoken) c.OnDestroy();
        m_timers.DropOwner(&c);
    }
}

namespace {
bool HasPendingAncestor(const GameObject* o) {
    for (const GameObject* p = o->parent(); p; p = p->parent()) {
        if (p->isDestroyed()) return true;
    }
    return false;
}
}  // namespace

void Scene::FlushDestroys() {
    if (m_destroyQueue.empty()) return;
    // The frame-list holds raw pointers into what is about to go.
    m_frameComponents.clear();
    m_flushList.clear();
    // Hooks run in this loop and may destroy, create or move objects; whatever they queue is
    // torn down in a further round. Nothing is freed until no hook is left to run.
    while (!m_destroyQueue.empty()) {
        const std::size_t begin = m_flushList.size();
        m_flushList.insert(m_flushList.end(), m_destroyQueue.begin(), m_destroyQueue.end());
        m_destroyQueue.clear();
        // Ancestors first: an object that goes with an ancestor is torn down within the
        // ancestor's walk...
        for (std::size_t i = begin; i < m_flushList.size(); ++i) {
            if (!HasPendingAncestor(m_flushList[i])) Teardown(*m_flushList[i]);
        }
        // ...unless a hook carried it out of that tree before the walk reached it.
        for (std::size_t i = begin; i < m_flushList.size(); ++i) Teardown(*m_flushList[i]);
    }
    // Free the tops of what goes; an object inside another that goes is freed with it. Every
    // pointer in the list is valid until here (each object is listed once).
    std::erase_if(m_flushList, HasPendingAncestor);
    for (GameObject* o : m_flushList) {
        std::unique_ptr<GameObject> owned = o->DetachFromParent();
        owned.reset();
    }
    m_flushList.clear();
}

void Scene::BroadcastFocus(bool hasFocus) {
    std::vector<Component*> all;
    for (auto& r : m_roots) r->GetComponentsInChildren<Component>(all, true);
    for (Component* c : all) {
        if (c->m_awoken && !c->m_destroyed) c->OnApplicationFocus(hasFocus);
    }
}

}  // namespace engine
