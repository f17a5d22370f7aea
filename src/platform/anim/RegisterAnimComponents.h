#pragma once

namespace engine {

class ComponentRegistry;

// Makes "Animator" available to templates.
void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace engine
