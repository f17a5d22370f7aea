#include "gameplay/FullMove.h"

#include <stdexcept>

#include "core/GameDataManager.h"
#include "gameplay/Field.h"
#include "gameplay/PlayerMove.h"
#include "platform/scene/GameObject.h"

namespace blockshot {

void FullMove::Awake() {
    curRecTran = &transform();
    engine::GameObject* area = gameObject().parent();
    engine::GameObject* player = area ? area->Find("Player") : nullptr;
    if (!player) throw std::logic_error("the touch area needs a sibling \"Player\"");
    m_rectPlayer = &player->transform();
}

void FullMove::OnPointerDown(const engine::PointerEventData& event) {
    engine::ScreenPointToWorldPointInRectangle(*curRecTran, event.position, m_vecCurPos);
}

void FullMove::OnDrag(const engine::PointerEventData& event) {
    engine::ScreenPointToWorldPointInRectangle(*curRecTran, event.position, m_vecNextPos);
    m_vecDistance = m_vecNextPos - m_vecCurPos;
    const float dx = m_vecDistance.x;

    const float half = m_rectPlayer->size().x * 0.5f;
    const float width = Field::ScreenSize(*this).x;
    const float x = m_rectPlayer->position().x;
    const bool mayMove = (PlayerMove::m_bIsLeft && dx >= 0.0f) || (PlayerMove::m_bIsRight && dx <= 0.0f);
    if (half <= x && x <= width - half && mayMove && Field::Data().m_bIsMovement) {
        m_rectPlayer->Translate({dx, 0.0f, 0.0f});
        PlayerMove::m_bIsLeft = true;
        PlayerMove::m_bIsRight = true;
    }

    const engine::Vector3 placed = m_rectPlayer->position();
    if (placed.x < half) {
        m_rectPlayer->SetPosition({half, placed.y, placed.z});
    } else if (placed.x > width - half) {
        m_rectPlayer->SetPosition({width - half, placed.y, placed.z});
    }
    m_vecCurPos = m_vecNextPos;
}

}  // namespace blockshot
