#pragma once

namespace engine {
class ComponentRegistry;
}

namespace blockshot {

// Makes "PoolManager" and "PoolKey" available to templates.
void RegisterPoolComponents(engine::ComponentRegistry& registry);

}  // namespace blockshot
