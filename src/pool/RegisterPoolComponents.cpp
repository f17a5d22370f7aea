#include "pool/RegisterPoolComponents.h"

#include "platform/resources/ComponentRegistry.h"
#include "pool/PoolKey.h"
#include "pool/PoolManager.h"

namespace blockshot {

void RegisterPoolComponents(engine::ComponentRegistry& registry) {
    registry.Register<PoolManager>("PoolManager");
    registry.Register<PoolKey>("PoolKey");
}

}  // namespace blockshot
