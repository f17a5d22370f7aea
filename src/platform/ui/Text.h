#pragma once
#include <optional>

#include "platform/resources/ComponentProps.h"
#include "platform/resources/PropsReader.h"
#include <string>
#include <string_view>

#include "platform/ui/Alignment.h"
#include "platform/ui/Cloneable.h"
#include "platform/ui/Graphic.h"

namespace engine {

class FontMetrics;

using TextAlignment = Alignment;

// A label drawn in the renderer's font inside its object's rect.
//
// With best fit the font size is a ceiling: a string too wide or tall for the rect is drawn
// at the largest size that fits, down to a floor (below it, it overflows). Labels whose text
// grows during play (scores, prices, block hit points) use it.
class Text : public Graphic, public Cloneable {
public:
    const std::string& text() const { return m_text; }
    // Copied into the label's own storage, which a label rewritten often (a score) keeps.
    void SetText(std::string_view text);
    // Pixels (templates author design units; Load scales them).
    int fontSize() const { return m_fontSize; }
    void SetFontSize(int pixels);
    TextAlignment alignment() const { return m_alignment; }
    void SetAlignment(TextAlignment alignment);
    bool bestFit() const { return m_bestFit; }
    int minFontSize() const { return m_minFontSize; }
    // Pixels; the floor is kept between 1 and the font size.
    void SetBestFit(bool on, int minPixels);
    // Pixels kept free at the left and at the right of a fitted string, so that it does not
    // run edge to edge with a neighbour's.
    float fitMargin() const { return m_fitMargin; }
    void SetFitMargin(float pixels);

    // With the cut on, a string still too wide for its rect at the size it is drawn at loses
    // characters from its end and shows an ellipsis instead: a label that must stay at a
    // reading size (a name in a list) is cut rather than shrunk.
    bool cutToFit() const { return m_cutToFit; }
    void SetCutToFit(bool on);
    // What is drawn: text(), or with the cut on the part of it that fits and an ellipsis.
    // Measures only when the string, the sizes or the rect changed since the last call.
    const std::string& DrawnText(FontMetrics& metrics) const;

    // The size to draw at: fontSize(), or with best fit the largest size from fontSize() down
    // to minFontSize() at which the string fits the rect. Measures only when the string, the
    // sizes or the rect changed since the last call.
    int FittedFontSize(FontMetrics& metrics) const;

    // Properties: "text", "fontSize" (design units), "color", "alignment" ("center",
    // "upperLeft", ...), "raycastTarget", "bestFit", "minFontSize" (design units, the
    // floor of best fit; at most fontSize) and "fitMargin" (design units, not negative).
    // Sizes in design units, scaled when applied.
    struct Props : ComponentProps {
        GraphicProps graphic;
        std::optional<std::string> text;
        std::optional<float> fontSize;
        std::optional<bool> bestFit;
        std::optional<float> minFontSize;
        std::optional<float> fitMargin;
        std::optional<Alignment> alignment;
    };
    static Props Define(const PropsReader& reader);
    void Load(const ComponentProps& props, LoadContext& ctx) override;

    Component& CloneOnto(GameObject& target) const override;
    DrawRole drawRole() const final { return DrawRole::Text; }

private:
    std::string m_text;
    int m_fontSize = 14;
    TextAlignment m_alignment = TextAlignment::UpperLeft;
    bool m_bestFit = false;
    int m_minFontSize = 1;
    float m_fitMargin = 0.0f;
    bool m_cutToFit = false;

    // The last fit and what it was made for.
    struct Fit {
        std::uint32_t version = 0;
        Vector2 rect{-1.0f, -1.0f};
        const FontMetrics* metrics = nullptr;
        int size = 0;
    };
    mutable Fit m_fit;
    struct Cut {
        std::uint32_t version = 0;
        Vector2 rect{-1.0f, -1.0f};
        const FontMetrics* metrics = nullptr;
        std::string text;
    };
    mutable Cut m_cut;
};

}  // namespace engine
