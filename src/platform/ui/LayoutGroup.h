#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/ui/Alignment.h"

#include <optional>

namespace engine {

class PropsReader;

// Space kept free inside a layout group's rect, in design units.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    constexpr bool operator==(const RectOffset&) const = default;
};

// Base of the groups that place their active children each frame (LayoutSystem calls
// PlaceChildren). Settings are design units; they are multiplied by the canvas scale when
// applied. A placed child is anchored to the group's upper-left corner; its pivot is kept.
class LayoutGroup : public Component {
public:
    RectOffset padding() const { return m_padding; }
    void SetPadding(RectOffset padding) { m_padding = padding; }
    Alignment childAlignment() const { return m_childAlignment; }
    void SetChildAlignment(Alignment alignment) { m_childAlignment = alignment; }

    virtual void PlaceChildren(float canvasScale) = 0;

protected:
    // "padding" ([left, right, top, bottom]) and "childAlignment", which every group takes.
    struct LayoutProps {
        std::optional<RectOffset> padding;
        std::optional<Alignment> childAlignment;
    };
    static LayoutProps DefineLayout(const PropsReader& reader);
    void LoadLayout(const LayoutProps& props);
    std::size_t ActiveChildCount() const;
    // Puts a child's upper-left corner at `offset` from the group's upper-left corner (x right,
    // y down) with the given size.
    static void PlaceChild(RectTransform& child, Vector2 offset, Vector2 size);

private:
    RectOffset m_padding;
    Alignment m_childAlignment = Alignment::UpperLeft;
};

}  // namespace engine
