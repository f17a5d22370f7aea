#pragma once

namespace engine {
class ComponentRegistry;
}

namespace blockshot {

// Makes every screen component (the screen manager, the screens, their rows and cells, and the
// settings dropdown) available to templates under its class name.
void RegisterScreenComponents(engine::ComponentRegistry& registry);

}  // namespace blockshot
