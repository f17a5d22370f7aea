#include "core/GameComponents.h"

#include "audio/AudioController.h"
#include "core/GameDataManager.h"
#include "gameplay/RegisterGameplayComponents.h"
#include "platform/resources/ComponentRegistry.h"
#include "pool/RegisterPoolComponents.h"
#include "screens/ScreenComponents.h"

namespace blockshot {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    registry.Register<GameDataManager>("GameDataManager");
    registry.Register<AudioController>("AudioController");
    RegisterPoolComponents(registry);
    RegisterGameplayComponents(registry);
    RegisterScreenComponents(registry);
}

}  // namespace blockshot
