#include "platform/ui/CloneMap.h"

namespace engine {

GameObject* CloneMap::CopyOf(const GameObject& source) const {
    for (const auto& [from, to] : m_pairs) {
        if (from == &source) return to;
    }
    return nullptr;
}

}  // namespace engine
