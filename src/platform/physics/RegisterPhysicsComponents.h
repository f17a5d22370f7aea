#pragma once

namespace engine {

class ComponentRegistry;

// Makes "BoxCollider2D", "Rigidbody2D" and "PhysicsSettings" available to templates.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
