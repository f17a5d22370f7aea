#pragma once
#include <optional>

#include "platform/resources/ComponentProps.h"
#include "platform/resources/PropsReader.h"
#include "platform/ui/Cloneable.h"
#include "platform/ui/LayoutGroup.h"

namespace engine {

// Lays active children out in cells, row by row from the upper-left corner. Every child is
// sized to the cell. Columns: a fixed count, or (flexible) as many as fit the width.
class GridLayoutGroup : public LayoutGroup, public Cloneable {
public:
    enum class Constraint { Flexible, FixedColumnCount };

    Vector2 cellSize() const { return m_cellSize; }
    void SetCellSize(Vector2 designUnits) { m_cellSize = designUnits; }
    Vector2 spacing() const { return m_spacing; }
    void SetSpacing(Vector2 designUnits) { m_spacing = designUnits; }
    Constraint constraint() const { return m_constraint; }
    int constraintCount() const { return m_constraintCount; }
    void SetFlexible() { m_constraint = Constraint::Flexible; }
    void SetFixedColumnCount(int columns);

    void PlaceChildren(float canvasScale) override;

    // Properties: "cellSize", "spacing", "padding", "constraintCount" (fixed column count;
    // flexible without it), "childAlignment".
    struct Props : ComponentProps {
        LayoutProps layout;
        std::optional<Vector2> cellSize;
        std::optional<Vector2> spacing;
        std::optional<int> constraintCount;
    };
    static Props Define(const PropsReader& reader);
    void Load(const ComponentProps& props, LoadContext& ctx) override;

    Component& CloneOnto(GameObject& target) const override;

private:
    int ColumnCount(float width, float scale) const;

    Vector2 m_cellSize{100.0f, 100.0f};
    Vector2 m_spacing{};
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 2;
};

}  // namespace engine
