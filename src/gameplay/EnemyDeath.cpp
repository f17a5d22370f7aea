#include "gameplay/EnemyDeath.h"

#include "gameplay/EnemyUnit.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace blockshot {

void EnemyDeath::Fetch() {
    engine::GameObject* block = gameObject().parent();
    m_enemyUnit = block ? block->GetComponent<EnemyUnit>() : nullptr;
    m_imgDeath = GetComponent<engine::Image>();
    m_aniDeath = GetComponent<engine::Animator>();
}

void EnemyDeath::Start() {
    Fetch();
    if (m_imgDeath) m_imgDeath->SetEnabled(false);
}

engine::Animator* EnemyDeath::animator() const { return GetComponent<engine::Animator>(); }

void EnemyDeath::OnAnimationEvent(std::string_view eventName) {
    if (eventName == kEndEvent) SetEnemyDeathAttribute();
}

void EnemyDeath::SetEnemyDeathAttribute() {
    // The clear-down may reach a block whose death child never had a frame.
    if (!m_enemyUnit) Fetch();
    if (m_imgDeath) m_imgDeath->SetEnabled(false);
    if (m_aniDeath) m_aniDeath->SetInteger(engine::Animator::kIndexParameter, 0);
    if (!m_enemyUnit) return;
    m_enemyUnit->m_canvasGroup->SetAlpha(0.0f);
    m_enemyUnit->m_image->SetEnabled(true);
    m_enemyUnit->m_text->SetEnabled(true);
}

}  // namespace blockshot
