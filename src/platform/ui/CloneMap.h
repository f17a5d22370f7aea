#pragma once
#include <utility>
#include <vector>

#include "platform/scene/GameObject.h"

namespace engine {

// Source object → its copy, for one ObjectCloner run.
class CloneMap {
public:
    void Add(const GameObject& source, GameObject& copy) { m_pairs.emplace_back(&source, &copy); }
    GameObject* CopyOf(const GameObject& source) const;

    // The copy of a component inside the copied subtree (found by its index among its
    // object's components, which the cloner keeps); a component outside the subtree is
    // returned as it is, and none stays none.
    template <class T> T* Remap(T* component) const {
        if (!component) return nullptr;
        const GameObject& owner = component->gameObject();
        GameObject* copy = CopyOf(owner);
        if (!copy) return component;
        for (std::size_t i = 0; i < owner.componentCount(); ++i) {
            if (&owner.component(i) == component) return dynamic_cast<T*>(&copy->component(i));
        }
        return nullptr;
    }

private:
    std::vector<std::pair<const GameObject*, GameObject*>> m_pairs;
};

}  // namespace engine
