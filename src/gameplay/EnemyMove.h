#pragma once
#include <vector>

#include "platform/scene/Component.h"

namespace engine {
class GridLayoutGroup;
}

namespace blockshot {

class EnemyUnit;
struct EnemyState;

// One row of blocks: falls while a run moves, lays itself out anew at the bottom boundary
// and shows the excellent effect when four or more of its blocks go down together.
class EnemyMove : public engine::Component {
public:
    engine::RectTransform* m_rect = nullptr;
    engine::GridLayoutGroup* m_gridLayoutGroup = nullptr;
    int m_iCol = 0;             // divisor of the cell index rule
    int m_iCount = 0;           // blocks destroyed since the last layout or excellent effect
    bool m_bIsExcellent = true;  // the excellent effect may still show for this layout
    int m_iFlag = 0;            // cell index of the weakened block; 0: none
    std::vector<float> m_listHP;  // hit points of this layout, ascending once laid out
    int m_iTemp = 0;
    float m_fHp = 0.0f;
    bool m_bIs = false;          // a second has passed since the layout's first loss
    float m_fTimeCount = 0.0f;   // clock stamp of the first destroyed block
    bool m_bTimeCount = false;   // the one-second wait is running
    bool m_bIsStar = false;      // the layout's star is still to be given

    // Hands the old cells back and builds a new layout from a random row definition.
    void SetLayout();
    // The size of a block of row definition `st` on a screen of this size (logical pixels).
    static engine::Vector2 CellBox(engine::Vector2 screen, const EnemyState& st);
    // Whether a block of `_hp` is among the two strongest of a row of four or more.
    bool GetBigHp(float _hp) const;
    // Puts the row's cells in their grid places now. A reused cell still stands where it was
    // handed back (for the row that killed the last shooter: right above the shooter's start),
    // and the layout stage comes only after the next physics step.
    void PlaceCells();
    // Perhaps places one pickup above the row.
    void SetItem();
    // The active blocks below the row, in hierarchy order. The list is reused: it stays
    // valid until the next call.
    const std::vector<EnemyUnit*>& ActiveUnits();

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowExcellent();

    std::vector<EnemyUnit*> m_units;  // scratch for ActiveUnits
};

}  // namespace blockshot
