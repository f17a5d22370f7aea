#pragma once

namespace engine {
class ComponentRegistry;
}

namespace blockshot {

// Every game component, by the name templates use: the one list of them. Called once,
// before any template is built.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace blockshot
