#include "feedback/MoveHint.h"

#include <cmath>

#include "core/GameDataManager.h"
#include "feedback/RunRecords.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

namespace blockshot {

namespace {

constexpr float kPulsePeriod = 1.4f;  // seconds of one breath of the label

}  // namespace

void MoveHint::Start() {
    m_records = RunRecords::In(scene());
    m_label = GetComponent<engine::Text>();
    engine::GameObject* panel = gameObject().parent();
    if (engine::GameObject* player = panel ? panel->Find("Game/Player") : nullptr) m_ship = &player->transform();
    if (m_label && m_records) m_label->SetText(m_records->moveHint());
    Show(false);
}

bool MoveHint::showing() const { return m_label && m_label->enabled(); }

void MoveHint::Show(bool on) {
    if (m_label && m_label->enabled() != on) m_label->SetEnabled(on);
}

void MoveHint::Update() {
    const GameDataManager* data = GameDataManager::Instance();
    if (!m_records || !m_ship || !data || m_records->hintShown()) {
        Show(false);
        return;
    }
    if (!data->m_bIsMovement) {
        m_runWatched = false;
        Show(false);
        return;
    }
    if (!m_runWatched) {
        m_runWatched = true;
        m_shipX = m_ship->position().x;
        m_age = 0.0f;
    }
    if (m_ship->position().x != m_shipX) {
        m_records->MarkHintShown();
        Show(false);
        return;
    }
    Show(true);
    m_age += clock().deltaTime();
    engine::Color color = m_label->color();
    color.a = 0.65f + 0.35f * std::cos(m_age * 6.2831853f / kPulsePeriod);
    m_label->SetColor(color);
}

}  // namespace blockshot
