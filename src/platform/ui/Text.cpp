#include "platform/ui/Text.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/resources/LoadContext.h"

namespace engine {

void Text::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    MarkChanged();
}

void Text::SetFontSize(int pixels) {
    if (pixels == m_fontSize) return;
    m_fontSize = pixels;
    MarkChanged();
}

void Text::SetAlignment(TextAlignment alignment) {
    if (alignment == m_alignment) return;
    m_alignment = alignment;
    MarkChanged();
}

void Text::Load(const nlohmann::json& props, LoadContext& ctx) {
    LoadGraphic(props, ctx);
    SetText(ctx.String(props, "text", m_text));
    if (props.contains("fontSize")) {
        const float design = ctx.Float(props, "fontSize", 0.0f);
        if (design <= 0.0f) ctx.Fail("Text: fontSize must be positive");
        // Never below one pixel, or a tiny canvas would ask the font for size 0.
        SetFontSize(std::max(1, static_cast<int>(std::lround(design * ctx.canvasScale()))));
    }
    if (props.contains("alignment")) {
        const std::string name = ctx.String(props, "alignment", "");
        const auto alignment = ParseAlignment(name);
        if (!alignment) ctx.Fail("Text: unknown alignment '" + name + "'");
        SetAlignment(*alignment);
    }
}

Component& Text::CloneOnto(GameObject& target) const {
    Text& copy = target.AddComponent<Text>();
    copy.SetColor(color());
    copy.SetTint(tint());
    copy.SetRaycastTarget(raycastTarget());
    copy.SetText(m_text);
    copy.SetFontSize(m_fontSize);
    copy.SetAlignment(m_alignment);
    copy.SetEnabled(enabled());
    return copy;
}

}  // namespace engine
