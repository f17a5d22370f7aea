#include "platform/scene/Scene.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kReferenceWidth = 900.0f;
}  // namespace

Scene::Scene(Vector2 screenSize) : m_screenSize(screenSize), m_canvasScale(screenSize.x / kReferenceWidth) {
    m_frameComponents.reserve(1024);
    m_destroyQueue.reserve(64);
}

Scene::~Scene() {
    // Last roots first, so objects built later (which may point at earlier ones) go first.
    for (std::size_t i = m_roots.size(); i-- > 0;) Teardown(*m_roots[i]);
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

void Scene::Destroy(GameObject& object) {
    if (object.m_destroyPending) return;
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
    const bool wasActive = object.m_activeInHierarchy;
    object.m_destroyPending = true;
    for (auto& c : object.m_components) {
        if (wasActive && c->m_awoken && c->m_enabled && !c->m_destroyed) c->OnDisable();
    }
    object.m_activeInHierarchy = false;
    for (auto& child : object.m_children) Teardown(*child);
    for (auto& c : object.m_components) {
        if (c->m_destroyed) continue;
        c->m_destroyed = true;
        if (c->m_awoken) c->OnDestroy();
        m_timers.DropOwner(c.get());
    }
}

void Scene::FlushDestroys() {
    if (m_destroyQueue.empty()) return;
    // The frame-list holds raw pointers into what is about to go.
    m_frameComponents.clear();
    std::vector<GameObject*> queue;
    queue.swap(m_destroyQueue);
    // An object whose ancestor also goes is taken care of by the ancestor; drop it now, while
    // every pointer in the queue is still valid.
    std::erase_if(queue, [](GameObject* o) {
        for (GameObject* p = o->m_parent; p; p = p->m_parent) {
            if (p->m_destroyPending) return true;
        }
        return false;
    });
    for (GameObject* o : queue) Teardown(*o);
    for (GameObject* o : queue) {
        std::unique_ptr<GameObject> owned = o->DetachFromParent();
        owned.reset();
    }
}

void Scene::BroadcastFocus(bool hasFocus) {
    std::vector<Component*> all;
    for (auto& r : m_roots) r->GetComponentsInChildren<Component>(all, true);
    for (Component* c : all) {
        if (c->m_awoken && !c->m_destroyed) c->OnApplicationFocus(hasFocus);
    }
}

}  // namespace engine
