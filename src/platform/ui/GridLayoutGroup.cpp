/*
 * Places active children in equal cells, row by row from the top left, and aligns the whole block
 * inside the padding. PlaceChildren takes the column count from ColumnCount, derives the rows and
 * the block's size, and then places each child by its running number. Padding, cell size and
 * spacing are stored unscaled and multiplied by the scale on use.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/resources/LoadContext.h"
#include "platform/resources/PropsReader.h"
#include "platform/scene/GameObject.h"

namespace engine {

void GridLayoutGroup::SetFixedColumnCount(int columns) {
    m_constraint = Constraint::FixedColumnCount;
    // At least 1, because PlaceChildren divides by the column count.
    m_constraintCount = std::max(1, columns);
}

// A row of n cells has only n - 1 gaps, so one gap is added to the inner width before dividing:
// 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns. A fixed count ignores the
// width.
int GridLayoutGroup::ColumnCount(float width, float scale) const {
    if (m_constraint == Constraint::FixedColumnCount) return m_constraintCount;
    const RectOffset pad = padding();
    const float inner = width - (pad.left + pad.right) * scale;
    const float step = (m_cellSize.x + m_spacing.x) * scale;
    if (step <= 0.0f) return 1;
    // A small allowance so that cells that fit exactly are not lost to rounding.
    return std::max(1, static_cast<int>(std::floor((inner + m_spacing.x * scale + 0.001f) / step)));
}

void GridLayoutGroup::PlaceChildren(float scale) {
    const std::size_t count = ActiveChildCount();
    if (count == 0) return;
    const RectOffset pad = padding();
    const Vector2 rect = transform().size();
    const Vector2 cell = m_cellSize * scale;
    const Vector2 gap = m_spacing * scale;

    const int columns = ColumnCount(rect.x, scale);
    // Two children in a five-column grid count as two columns, so alignment works on the cells in
    // use.
    const int usedColumns = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(columns), count));
    // Rounds up: 7 children in 3 columns make (7 + 2) / 3 = 3 rows.
    const int rows = static_cast<int>((count + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns));
    const Vector2 used{usedColumns * cell.x + (usedColumns - 1) * gap.x, rows * cell.y + (rows - 1) * gap.y};
    const Vector2 inner{rect.x - (pad.left + pad.right) * scale, rect.y - (pad.top + pad.bottom) * scale};
    // The leftover space is shared out by the alignment: 80 spare at fraction 0.5 shifts the block
    // by 40.
    const Vector2 start{pad.left * scale + (inner.x - used.x) * HorizontalFraction(childAlignment()),
                        pad.top * scale + (inner.y - used.y) * VerticalFractionFromTop(childAlignment())};

    GameObject& self = gameObject();
    int index = 0;
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        GameObject* child = self.child(i);
        if (!child->activeSelf()) continue;
        const int column = index % columns;
        const int row = index / columns;
        PlaceChild(child->transform(), {start.x + column * (cell.x + gap.x), start.y + row * (cell.y + gap.y)}, cell);
        // Counts active children only, so an inactive one leaves no hole.
        ++index;
    }
}

GridLayoutGroup::Props GridLayoutGroup::Define(const PropsReader& reader) {
    Props props;
    props.layout = DefineLayout(reader);
    props.cellSize = reader.Vec2("cellSize");
    props.spacing = reader.Vec2("spacing");
    props.constraintCount = reader.Int("constraintCount");
    if (props.constraintCount && *props.constraintCount < 1) reader.Fail("GridLayoutGroup: constraintCount must be at least 1");
    return props;
}

void GridLayoutGroup::Load(const ComponentProps& authored, LoadContext&) {
    const auto& props = static_cast<const Props&>(authored);
    LoadLayout(props.layout);
    m_cellSize = props.cellSize.value_or(m_cellSize);
    m_spacing = props.spacing.value_or(m_spacing);
    // Giving a count is what switches to fixed columns; otherwise the constraint stays as it is.
    if (props.constraintCount) SetFixedColumnCount(*props.constraintCount);
}

// Fields are copied one by one, so a new setting must be added here to reach the copies.
Component& GridLayoutGroup::CloneOnto(GameObject& target) const {
    GridLayoutGroup& copy = target.AddComponent<GridLayoutGroup>();
    copy.SetPadding(padding());
    copy.SetChildAlignment(childAlignment());
    copy.m_cellSize = m_cellSize;
    copy.m_spacing = m_spacing;
    copy.m_constraint = m_constraint;
    copy.m_constraintCount = m_constraintCount;
    copy.SetEnabled(enabled());
    return copy;
}

}  // namespace engine
