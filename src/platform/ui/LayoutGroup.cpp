/*
 * Reads the settings common to layout groups and does the anchor arithmetic for placing a child.
 * DefineLayout leaves unset what the properties omit, and LoadLayout then keeps the group's
 * current value for it.
 */
#include "platform/ui/LayoutGroup.h"

#include <nlohmann/json.hpp>

#include "platform/resources/PropsReader.h"
#include "platform/scene/GameObject.h"

namespace engine {

LayoutGroup::LayoutProps LayoutGroup::DefineLayout(const PropsReader& reader) {
    LayoutProps props;
    if (const nlohmann::json* padding = reader.Find("padding")) {
        // The indexing below needs an array of exactly four numbers.
        if (!padding->is_array() || padding->size() != 4) reader.Fail("padding must be [left, right, top, bottom]");
        for (const auto& v : *padding) {
            if (!v.is_number()) reader.Fail("padding must be [left, right, top, bottom]");
        }
        const nlohmann::json& p = *padding;
        props.padding = RectOffset{p[0].get<float>(), p[1].get<float>(), p[2].get<float>(), p[3].get<float>()};
    }
    if (const auto name = reader.String("childAlignment")) {
        props.childAlignment = ParseAlignment(*name);
        if (!props.childAlignment) reader.Fail("unknown childAlignment '" + *name + "'");
    }
    return props;
}

void LayoutGroup::LoadLayout(const LayoutProps& props) {
    if (props.padding) m_padding = *props.padding;
    if (props.childAlignment) m_childAlignment = *props.childAlignment;
}

// Counts direct children by their own active flag; grandchildren are not looked at.
std::size_t LayoutGroup::ActiveChildCount() const {
    std::size_t n = 0;
    const GameObject& self = gameObject();
    for (std::size_t i = 0; i < self.childCount(); ++i) n += self.child(i)->activeSelf() ? 1 : 0;
    return n;
}

// With both anchors on one point the size delta is the whole size. Offset (10, 20), size (100, 50)
// and a centred pivot give (60, -45): y is negated because offsets run down and anchored positions
// run up.
void LayoutGroup::PlaceChild(RectTransform& child, Vector2 offset, Vector2 size) {
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    child.SetSizeDelta(size);
    const Vector2 pivot = child.pivot();
    child.SetAnchoredPosition({offset.x + size.x * pivot.x, -(offset.y + size.y * (1.0f - pivot.y))});
}

}  // namespace engine
