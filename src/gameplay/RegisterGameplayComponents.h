#pragma once

namespace engine {
class ComponentRegistry;
}

namespace blockshot {

// Makes the play field's components available to templates under their class names.
void RegisterGameplayComponents(engine::ComponentRegistry& registry);

}  // namespace blockshot
