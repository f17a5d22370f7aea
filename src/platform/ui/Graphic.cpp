/*
 * Combines an authored colour with a tint, and raises the version only when either really changes,
 * so cached drawings are not rebuilt for nothing.
 */
#include "platform/ui/Graphic.h"

#include <nlohmann/json.hpp>

#include "platform/resources/LoadContext.h"
#include "platform/resources/PropsReader.h"

namespace engine {

void Graphic::SetColor(Color color) {
    if (color == m_color) return;
    m_color = color;
    MarkChanged();
}

void Graphic::SetTint(Color tint) {
    if (tint == m_tint) return;
    m_tint = tint;
    MarkChanged();
}

// Red 0.8 under tint 0.5 draws as 0.4; a white tint changes nothing.
Color Graphic::drawColor() const {
    return {m_color.r * m_tint.r, m_color.g * m_tint.g, m_color.b * m_tint.b, m_color.a * m_tint.a};
}

Graphic::GraphicProps Graphic::DefineGraphic(const PropsReader& reader) {
    return {reader.ColorValue("color"), reader.Bool("raycastTarget")};
}

// An absent property falls back to the current value.
void Graphic::LoadGraphic(const GraphicProps& props) {
    SetColor(props.color.value_or(m_color));
    SetRaycastTarget(props.raycastTarget.value_or(m_raycastTarget));
}

}  // namespace engine
