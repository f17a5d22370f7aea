#pragma once

namespace engine {

class ComponentRegistry;

// Makes "BoxCollider2D" and "Rigidbody2D" available to templates.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
