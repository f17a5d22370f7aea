#include "platform/ui/LayoutGroup.h"

#include <nlohmann/json.hpp>

#include "platform/resources/LoadContext.h"
#include "platform/scene/GameObject.h"

namespace engine {

void LayoutGroup::LoadLayout(const nlohmann::json& props, LoadContext& ctx) {
    if (const auto it = props.find("padding"); it != props.end()) {
        if (!it->is_array() || it->size() != 4) ctx.Fail("padding must be [left, right, top, bottom]");
        for (const auto& v : *it) {
            if (!v.is_number()) ctx.Fail("padding must be [left, right, top, bottom]");
        }
        m_padding = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
    }
    if (props.contains("childAlignment")) {
        const std::string name = ctx.String(props, "childAlignment", "");
        const auto alignment = ParseAlignment(name);
        if (!alignment) ctx.Fail("unknown childAlignment '" + name + "'");
        m_childAlignment = *alignment;
    }
}

std::size_t LayoutGroup::ActiveChildCount() const {
    std::size_t n = 0;
    const GameObject& self = gameObject();
    for (std::size_t i = 0; i < self.childCount(); ++i) n += self.child(i)->activeSelf() ? 1 : 0;
    return n;
}

void LayoutGroup::PlaceChild(RectTransform& child, Vector2 offset, Vector2 size) {
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    child.SetSizeDelta(size);
    const Vector2 pivot = child.pivot();
    child.SetAnchoredPosition({offset.x + size.x * pivot.x, -(offset.y + size.y * (1.0f - pivot.y))});
}

}  // namespace engine
