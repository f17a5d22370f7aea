#include "gameplay/RegisterGameplayComponents.h"

#include "gameplay/BulletMove.h"
#include "gameplay/CrumpleZone.h"
#include "gameplay/EnemyDeath.h"
#include "gameplay/EnemyMove.h"
#include "gameplay/EnemyUnit.h"
#include "gameplay/FullMove.h"
#include "gameplay/ItemUnit.h"
#include "gameplay/PlayerMove.h"
#include "gameplay/UIGamePanel.h"
#include "platform/resources/ComponentRegistry.h"

namespace blockshot {

void RegisterGameplayComponents(engine::ComponentRegistry& registry) {
    registry.Register<UIGamePanel>("UIGamePanel");
    registry.Register<EnemyMove>("EnemyMove");
    registry.Register<EnemyUnit>("EnemyUnit");
    registry.Register<EnemyDeath>("EnemyDeath");
    registry.Register<PlayerMove>("PlayerMove");
    registry.Register<BulletMove>("BulletMove");
    registry.Register<FullMove>("FullMove");
    registry.Register<ItemUnit>("ItemUnit");
    registry.Register<CrumpleZone>("CrumpleZone");
}

}  // namespace blockshot
