/*
 * Ties each physics component type to the name templates use for it, so changing a string here
 * breaks templates that still use the old one.
 */
#include "platform/physics/RegisterPhysicsComponents.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/resources/ComponentRegistry.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<BoxCollider2D>("BoxCollider2D");
    registry.Register<Rigidbody2D>("Rigidbody2D");
    registry.Register<PhysicsSettings>("PhysicsSettings");
}

}  // namespace engine
