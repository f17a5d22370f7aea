#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Clock.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"
#include "platform/scene/Services.h"
#include "platform/scene/TimerQueue.h"

namespace engine {

// The object tree, its lifecycle and its clock. The frame loop (app/FrameLoop) calls the
// Run* steps in the engine's fixed order; the scene itself knows nothing of physics, drawing
// or input.
class Scene {
public:
    explicit Scene(Vector2 screenSize);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Tears every object down (OnDisable, OnDestroy) while the services are still alive.
    ~Scene();

    Services& services() { return m_services; }
    const Services& services() const { return m_services; }
    Clock& clock() { return m_clock; }
    const Clock& clock() const { return m_clock; }
    TimerQueue& timers() { return m_timers; }

    // The logical screen in pixels; roots are anchored to it.
    Vector2 screenSize() const { return m_screenSize; }
    void SetScreenSize(Vector2 size) { m_screenSize = size; }
    // Design units (900 x 1600 reference) to pixels; the canvas scaler sets it.
    float canvasScale() const { return m_canvasScale; }
    void SetCanvasScale(float scale) { m_canvasScale = scale; }

    // A new active object, awake at once (under `parent`, or as a root).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A new object outside the scene: builders assemble a tree with it and then Adopt it, so
    // that no hook runs on a half-built tree.
    std::unique_ptr<GameObject> CreateDetached(std::string name);
    // Puts a detached tree into the scene; Awake/OnEnable run for its active part, parents
    // before children.
    GameObject& Adopt(std::unique_ptr<GameObject> object, GameObject* parent = nullptr);
    // Deferred: the object and its subtree go away at the end of the frame.
    void Destroy(GameObject& object);

    std::size_t rootCount() const { return m_roots.size(); }
    GameObject* root(std::size_t index) const { return m_roots[index].get(); }
    GameObject* FindRoot(std::string_view name) const;

    // Every component of type T on active objects, in hierarchy order (appended to `out`).
    template <class T> void FindObjectsOfType(std::vector<T*>& out) const;
    template <class T> T* FindObjectOfType() const;

    // --- frame steps, called by the frame loop in this order --------------------------------
    void RunStarts();
    void RunUpdates();
    void RunTimers();
    void FlushDestroys();

    void BroadcastFocus(bool hasFocus);

private:
    friend class GameObject;

    void CollectActiveComponents(GameObject& object);
    void QueueDestroy(GameObject& object);
    void Teardown(GameObject& object);
    std::unique_ptr<GameObject> TakeRoot(GameObject& object);

    Vector2 m_screenSize;
    float m_canvasScale;
    Services m_services;
    Clock m_clock;
    TimerQueue m_timers;
    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::vector<GameObject*> m_destroyQueue;
    std::vector<GameObject*> m_flushList;       // reused by every end of frame
    std::vector<GameObject*> m_walkStack;       // children snapshots of the walks under way
    std::vector<Component*> m_frameComponents;  // reused every frame
};

template <class T> void Scene::FindObjectsOfType(std::vector<T*>& out) const {
    for (const auto& r : m_roots) r->GetComponentsInChildren<T>(out, false);
}

template <class T> T* Scene::FindObjectOfType() const {
    for (const auto& r : m_roots) {
        if (T* found = r->GetComponentInChildren<T>(false)) return found;
    }
    return nullptr;
}

}  // namespace engine
