#include "ResetClassWideState.h"

#include "ads/ADS.h"
#include "audio/AudioController.h"
#include "core/GameDataManager.h"
#include "events/EventManagerTable.h"
#include "gameplay/BulletMove.h"
#include "gameplay/PlayerMove.h"
#include "gameplay/UIGamePanel.h"
#include "screens/UITipsPanel.h"

namespace blockshot {

void ResetClassWideState() {
    PlayerMove::m_suitDeploy = SuitDeploy{};
    PlayerMove::m_bIsLeft = true;
    PlayerMove::m_bIsRight = true;
    BulletMove::m_suitDeploy = SuitDeploy{};
    BulletMove::m_bIsInit = true;
    UIGamePanel::m_transCrumpleZone = nullptr;
    GameDataManager::m_Str.clear();
    GameDataManager::m_fBulletSpeed = 1000.0f;
    AudioController::m_fMainVolume = 10.0f;
    UITipsPanel::m_unlockInfo = UnlockInfo{};
    UITipsPanel::m_suitUnit = nullptr;
    ADS::ResetForNewGame();
    EventManagerTable::Game_EventManager.RemoveAll();
    EventManagerTable::UI_EventManager.RemoveAll();
    EventManagerTable::NET_EventManager.RemoveAll();
}

}  // namespace blockshot
