/*
 * Places active children in a column in two passes over the same list: the first sums their
 * heights and gaps, the second walks down from the start that sum gives. Padding and spacing are
 * kept in design units and scaled here, whereas child sizes are used as they are.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include <nlohmann/json.hpp>

#include "platform/resources/LoadContext.h"
#include "platform/resources/PropsReader.h"
#include "platform/scene/GameObject.h"

namespace engine {

void VerticalLayoutGroup::PlaceChildren(float scale) {
    GameObject& self = gameObject();
    const std::size_t count = ActiveChildCount();
    // Also guards the unsigned count - 1 below, which would wrap at zero.
    if (count == 0) return;
    const RectOffset pad = padding();
    const float gap = m_spacing * scale;

    float stack = gap * static_cast<float>(count - 1);
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        if (self.child(i)->activeSelf()) stack += self.child(i)->transform().size().y;
    }
    const Vector2 rect = transform().size();
    const Vector2 inner{rect.x - (pad.left + pad.right) * scale, rect.y - (pad.top + pad.bottom) * scale};
    // The free height is shared out by the alignment. Rect 200, padding 10 and 10, two children of
    // 50, gap 20, scale 1: stack 120, inner 180, so a fraction of 0.5 starts at 10 + 30 = 40 and
    // the second child at 110. A stack taller than the inner rect makes the free height negative,
    // so it overflows.
    float y = pad.top * scale + (inner.y - stack) * VerticalFractionFromTop(childAlignment());
    const float alignX = HorizontalFraction(childAlignment());

    for (std::size_t i = 0; i < self.childCount(); ++i) {
        GameObject* child = self.child(i);
        if (!child->activeSelf()) continue;
        RectTransform& rt = child->transform();
        // Read before re-anchoring: a stretched child's size depends on its anchors.
        const Vector2 size = rt.size();
        PlaceChild(rt, {pad.left * scale + (inner.x - size.x) * alignX, y}, size);
        y += size.y + gap;
    }
}

VerticalLayoutGroup::Props VerticalLayoutGroup::Define(const PropsReader& reader) {
    Props props;
    props.layout = DefineLayout(reader);
    props.spacing = reader.Float("spacing");
    return props;
}

void VerticalLayoutGroup::Load(const ComponentProps& authored, LoadContext&) {
    const auto& props = static_cast<const Props&>(authored);
    LoadLayout(props.layout);
    m_spacing = props.spacing.value_or(m_spacing);
}

Component& VerticalLayoutGroup::CloneOnto(GameObject& target) const {
    VerticalLayoutGroup& copy = target.AddComponent<VerticalLayoutGroup>();
    copy.SetPadding(padding());
    copy.SetChildAlignment(childAlignment());
    copy.m_spacing = m_spacing;
    copy.SetEnabled(enabled());
    return copy;
}

}  // namespace engine
