#include "platform/anim/RegisterAnimComponents.h"

#include "platform/anim/Animator.h"
#include "platform/resources/ComponentRegistry.h"

namespace engine {

void RegisterAnimComponents(ComponentRegistry& registry) { registry.Register<Animator>("Animator"); }

}  // namespace engine
