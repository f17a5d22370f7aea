#pragma once
#include <string_view>

#include "platform/scene/GameObject.h"

namespace blockshot {

// The component T on the node at `path` under `root` (a direct path lookup), or none when the
// node or the component is missing. Screens find their parts this way at creation.
template <class T>
T* FindComponentAt(const engine::GameObject& root, std::string_view path) {
    engine::GameObject* node = root.Find(path);
    return node ? node->GetComponent<T>() : nullptr;
}

}  // namespace blockshot
