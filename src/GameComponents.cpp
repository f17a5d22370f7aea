#include "GameComponents.h"

#include "audio/AudioController.h"
#include "audio/DravikDropdown.h"
#include "core/GameDataManager.h"
#include "feedback/BlockFeedback.h"
#include "feedback/MoveHint.h"
#include "feedback/PickupFrame.h"
#include "feedback/RunHud.h"
#include "feedback/ScreenShake.h"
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
#include "pool/PoolKey.h"
#include "pool/PoolManager.h"
#include "screens/AttributeUnit.h"
#include "screens/SaveNotice.h"
#include "screens/ShortScreenFit.h"
#include "screens/SuitUnit.h"
#include "screens/UIAttributePanel.h"
#include "screens/UIEndPanel.h"
#include "screens/UIMainPanel.h"
#include "screens/UIPanelManager.h"
#include "screens/UISuitPanel.h"
#include "screens/UITipsPanel.h"

namespace blockshot {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    // Managers
    registry.Register<GameDataManager>("GameDataManager");
    registry.Register<AudioController>("AudioController");
    registry.Register<PoolManager>("PoolManager");
    registry.Register<PoolKey>("PoolKey");
    // The play field
    registry.Register<UIGamePanel>("UIGamePanel");
    registry.Register<EnemyMove>("EnemyMove");
    registry.Register<EnemyUnit>("EnemyUnit");
    registry.Register<EnemyDeath>("EnemyDeath");
    registry.Register<PlayerMove>("PlayerMove");
    registry.Register<BulletMove>("BulletMove");
    registry.Register<FullMove>("FullMove");
    registry.Register<ItemUnit>("ItemUnit");
    registry.Register<CrumpleZone>("CrumpleZone");
    // How a run looks and feels, over the rules
    registry.Register<BlockFeedback>("BlockFeedback");
    registry.Register<ScreenShake>("ScreenShake");
    registry.Register<RunHud>("RunHud");
    registry.Register<MoveHint>("MoveHint");
    registry.Register<PickupFrame>("PickupFrame");
    // Screens
    registry.Register<UIPanelManager>("UIPanelManager");
    registry.Register<UIMainPanel>("UIMainPanel");
    registry.Register<UIEndPanel>("UIEndPanel");
    registry.Register<UIAttributePanel>("UIAttributePanel");
    registry.Register<AttributeUnit>("AttributeUnit");
    registry.Register<UISuitPanel>("UISuitPanel");
    registry.Register<SuitUnit>("SuitUnit");
    registry.Register<UITipsPanel>("UITipsPanel");
    registry.Register<DravikDropdown>("DravikDropdown");
    registry.Register<SaveNotice>("SaveNotice");
    registry.Register<ShortScreenFit>("ShortScreenFit");
}

}  // namespace blockshot
