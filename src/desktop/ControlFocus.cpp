#include "desktop/ControlFocus.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Scene.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

namespace blockshot {

namespace {

constexpr float kNearTie = 1.0f;  // screen pixels

// Where the control is drawn, scaled as its screen is.
engine::Vector2 HalfSizeOf(const engine::Vector2 (&corners)[4]) {
    return {std::abs(corners[2].x - corners[0].x) * 0.5f, std::abs(corners[2].y - corners[0].y) * 0.5f};
}

}  // namespace

ControlFocus::~ControlFocus() {
    if (m_plate) {
        if (auto* plate = m_plate->GetComponent<FocusPlate>()) plate->SetOwner(nullptr);
    }
}

void ControlFocus::Collect(engine::GameObject& screen, bool sorted) {
    m_found.clear();
    screen.GetComponentsInChildren<engine::Selectable>(m_found, false);
    // A control on the screen's own object is its backdrop (click anywhere), not a choice.
    m_found.erase(std::remove_if(m_found.begin(), m_found.end(),
                                 [&screen](engine::Selectable* c) { return &c->gameObject() == &screen || !c->IsInteractable(); }),
                  m_found.end());
    m_entries.clear();
    for (engine::Selectable* control : m_found) {
        engine::Vector2 corners[4];
        control->transform().WorldCorners(corners);
        m_entries.push_back({control, (corners[0] + corners[2]) * 0.5f, HalfSizeOf(corners)});
    }
    if (!sorted) return;
    // Rows from the top: a control whose centre is within half the row's first control's
    // height of it is on that row; each row then goes from the left.
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) { return a.centre.y > b.centre.y; });
    for (std::size_t rowStart = 0; rowStart < m_entries.size();) {
        std::size_t rowEnd = rowStart + 1;
        const float rowY = m_entries[rowStart].centre.y;
        const float reach = std::max(m_entries[rowStart].halfSize.y, 1.0f);
        while (rowEnd < m_entries.size() && rowY - m_entries[rowEnd].centre.y < reach) ++rowEnd;
        std::stable_sort(m_entries.begin() + static_cast<std::ptrdiff_t>(rowStart), m_entries.begin() + static_cast<std::ptrdiff_t>(rowEnd),
                         [](const Entry& a, const Entry& b) { return a.centre.x < b.centre.x; });
        rowStart = rowEnd;
    }
}

int ControlFocus::IndexOf(const engine::Selectable* control) const {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].control == control) return static_cast<int>(i);
    }
    return -1;
}

void ControlFocus::Step(engine::GameObject* screen, int direction) {
    if (!screen) {
        Clear();
        return;
    }
    Collect(*screen, true);
    if (m_entries.empty()) {
        Clear();
        return;
    }
    const int count = static_cast<int>(m_entries.size());
    const int at = screen == m_screen ? IndexOf(m_control) : -1;
    const int index = at < 0 ? (direction > 0 ? 0 : count - 1) : (at + direction + count) % count;
    Land(*screen, index);
}

void ControlFocus::Move(engine::GameObject* screen, int dx, int dy) {
    const int reading = (dx > 0 || dy < 0) ? 1 : -1;
    if (!screen || screen != m_screen || !Focused(screen)) {
        Step(screen, reading);
        return;
    }
    Collect(*screen, true);
    const int at = IndexOf(m_control);
    const Entry& from = m_entries[static_cast<std::size_t>(at)];
    const engine::Vector2 way{static_cast<float>(dx), static_cast<float>(dy)};
    int best = -1;
    bool bestInLine = false;
    float bestScore = 0.0f;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const engine::Vector2 d = m_entries[i].centre - from.centre;
        const float along = d.x * way.x + d.y * way.y;
        const float aside = std::abs(d.x * way.y - d.y * way.x);
        // Within a wide cone that way (a close button high in a corner is not "right" of
        // the grid's last column); straight on counts more than the same distance aside.
        if (along < 1.0f || aside > 2.0f * along) continue;
        // One on the same row (or in the same column) goes before any nearer one off it: Left
        // from VOLUME is MOUSE beside it, not DAILY a row up between them.
        const engine::Vector2 reach = from.halfSize + m_entries[i].halfSize;
        const bool inLine = aside < (way.x != 0.0f ? reach.y : reach.x);
        const float score = along + 2.0f * aside;
        // Of two as near as each other (MOUSE and VOLUME above PLAY) the first in reading
        // order, whatever rounding made of their places.
        const bool better = best < 0 || (inLine != bestInLine ? inLine : score < bestScore - kNearTie);
        if (!better) continue;
        best = static_cast<int>(i);
        bestInLine = inLine;
        bestScore = score;
    }
    if (best < 0) {
        Step(screen, reading);
        return;
    }
    Land(*screen, best);
}

void ControlFocus::Focus(engine::GameObject* screen, engine::Selectable& control) {
    if (!screen) return;
    Collect(*screen, false);
    const int index = IndexOf(&control);
    if (index >= 0) Land(*screen, index);
}

void ControlFocus::Land(engine::GameObject& screen, int index) {
    m_screen = &screen;
    m_control = m_entries[static_cast<std::size_t>(index)].control;
    ShowRing(screen);
}

engine::Selectable* ControlFocus::Focused(engine::GameObject* screen) {
    if (!m_control || screen != m_screen || !screen) {
        Clear();
        return nullptr;
    }
    Collect(*screen, false);
    if (IndexOf(m_control) < 0) {
        Clear();
        return nullptr;
    }
    // The control may have moved (a list scrolled, a layout settled) since it was focused.
    if (m_plate && !m_ring.Fit(*m_plate, *m_control)) m_plate->SetActive(false);
    return m_control;
}

bool ControlFocus::Press(engine::GameObject* screen) {
    engine::Selectable* control = Focused(screen);
    auto* clickable = dynamic_cast<engine::IPointerClickHandler*>(control);
    if (!clickable) return false;
    clickable->OnPointerClick(engine::PointerEventData{});
    return true;
}

void ControlFocus::Clear() {
    m_screen = nullptr;
    m_control = nullptr;
    if (m_plate) m_plate->SetActive(false);
}

void ControlFocus::ShowRing(engine::GameObject& screen) {
    engine::Scene& scene = screen.scene();
    if (!m_plate) m_plate = &FocusRing::MakePlate(scene, *this);
    // Drawn last on the screen it belongs to, so nothing of that screen covers it and a screen
    // drawn over this one (a video) covers it too.
    if (m_plate->parent() != &screen) m_plate->SetParent(&screen, false);
    m_plate->SetSiblingIndex(screen.childCount() - 1);
    m_plate->SetActive(m_ring.Fit(*m_plate, *m_control));
}

}  // namespace blockshot
