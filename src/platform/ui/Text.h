#pragma once
#include <string>

#include "platform/ui/Alignment.h"
#include "platform/ui/Cloneable.h"
#include "platform/ui/Graphic.h"

namespace engine {

using TextAlignment = Alignment;

// A label drawn in the game font (DejaVu Sans Bold) inside its object's rect.
class Text : public Graphic, public Cloneable {
public:
    const std::string& text() const { return m_text; }
    void SetText(std::string text);
    // Pixels (templates author design units; Load scales them).
    int fontSize() const { return m_fontSize; }
    void SetFontSize(int pixels);
    TextAlignment alignment() const { return m_alignment; }
    void SetAlignment(TextAlignment alignment);

    // Properties: "text", "fontSize" (design units), "color", "alignment" ("center",
    // "upperLeft", ...), "raycastTarget".
    void Load(const nlohmann::json& props, LoadContext& ctx) override;

    Component& CloneOnto(GameObject& target) const override;

private:
    std::string m_text;
    int m_fontSize = 14;
    TextAlignment m_alignment = TextAlignment::UpperLeft;
};

}  // namespace engine
