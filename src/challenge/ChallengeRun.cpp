#include "challenge/ChallengeRun.h"

#include "challenge/ChallengeDay.h"
#include "core/GameDataManager.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "screens/UIMainPanel.h"

namespace blockshot {

void ChallengeRun::Configure(engine::EngineConfig& config, engine::Date day, const std::filesystem::path& scratchFolder) {
    config.seed = ChallengeDay::Seed(day);
    config.screenSize = {kScreenWidth, kScreenHeight};
    config.date = engine::Date{2000, 6, 1};
    config.dataDir = scratchFolder;
}

void ChallengeRun::Begin() {
    UIMainPanel* main = UIMainPanel::Instance();
    engine::GameObject* game = main ? main->gameObject().Find("Game") : nullptr;
    if (auto* button = game ? game->GetComponent<engine::Button>() : nullptr) button->onClick.Invoke();
}

bool ChallengeRun::Observe(long long framesPlayed) {
    if (ended()) return true;
    const GameDataManager* data = GameDataManager::Instance();
    if (!data || data->m_bIsMovement) return false;
    m_endFrame = framesPlayed;
    // A death leaves the score standing for a moment; MAIN MENU from the pause banks it at once.
    m_score = data->m_bRunOpen ? data->m_fCurScore : data->m_fLastBankedScore;
    return true;
}

}  // namespace blockshot
