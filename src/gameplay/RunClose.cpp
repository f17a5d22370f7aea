#include "gameplay/RunClose.h"

#include "core/GameDataManager.h"
#include "gameplay/BulletMove.h"
#include "gameplay/PlayerMove.h"
#include "gameplay/UIGamePanel.h"
#include "platform/scene/Scene.h"
#include "pool/PoolManager.h"
#include "screens/UIPanelManager.h"

namespace blockshot {

void RunClose::Abandon(engine::Scene& scene) {
    GameDataManager* data = GameDataManager::Instance();
    if (!data || !data->m_bIsMovement) return;
    PlayerMove* ship = scene.FindObjectOfType<PlayerMove>();
    if (ship) ship->AtOnceUpdateItemTime();
    UIGamePanel::GetEnemyUnit();
    data->m_bIsMovement = false;
    if (PoolManager* pool = PoolManager::Instacne()) {
        for (engine::GameObject* bullet : data->m_listObjBullet) {
            if (bullet->activeSelf()) pool->Recycle(bullet);
        }
    }
    BulletMove::m_bIsInit = true;
    if (ship) ship->BackToMainPage();
}

void RunClose::BankOpenRun(engine::Scene& scene) {
    GameDataManager* data = GameDataManager::Instance();
    if (!data || !data->m_bRunOpen) return;
    if (data->m_bIsMovement) {
        Abandon(scene);
        return;
    }
    // The end screen, or the moment after a death before the run closes by itself: what both
    // of them do when they close it.
    data->BankRun();
    if (UIPanelManager* screens = UIPanelManager::Instance()) screens->showUI(EUiId::ID_MainPanel);
}

}  // namespace blockshot
