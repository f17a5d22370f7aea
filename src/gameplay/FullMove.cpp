#include "gameplay/FullMove.h"

#include <cmath>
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

    const float placed = m_rectPlayer->position().x;
    if (placed < half) {
        PinAtEdge(half, 1.0f);
    } else if (placed > width - half) {
        PinAtEdge(width - half, -1.0f);
    }
    m_vecCurPos = m_vecNextPos;
}

void FullMove::PinAtEdge(float edge, float inwards) {
    // World x goes through the parents' local spaces on the way in and back, and a float near
    // the middle of the screen is coarser than one near its edge: the edge itself can read
    // back a hair outside the band, and the band test above would then refuse every later
    // drag. Step the written value inwards until the container reads back inside.
    const engine::Vector3 start = m_rectPlayer->position();
    float target = edge;
    float step = std::abs(std::nextafter(edge, edge + inwards) - edge);
    for (int attempt = 0; attempt < 32; ++attempt) {
        m_rectPlayer->SetPosition({target, start.y, start.z});
        const float x = m_rectPlayer->position().x;
        if (inwards > 0.0f ? x >= edge : x <= edge) return;
        target += inwards * step;
        step *= 2.0f;
    }
}

}  // namespace blockshot
