/*
 * Stores a text's settings and works out the font size and string to draw within its rect.
 * DrawnText asks FittedFontSize for the size first, then cuts only what is still too wide. Both
 * keep their last result, keyed by version, rect size and metrics object, so an unchanged text is
 * not measured again. Define checks authored values in design units; Load turns them into pixels.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <nlohmann/json.hpp>

#include "platform/resources/LoadContext.h"
#include "platform/resources/PropsReader.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/FontMetrics.h"

namespace engine {

void Text::SetText(std::string_view text) {
    if (text == m_text) return;
    m_text.assign(text);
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

void Text::SetBestFit(bool on, int minPixels) {
    // The minimum is held between 1 and the current font size: 30 asked for at size 24 becomes 24.
    // Callers therefore set the font size first.
    minPixels = std::clamp(minPixels, 1, std::max(1, m_fontSize));
    if (on == m_bestFit && minPixels == m_minFontSize) return;
    m_bestFit = on;
    m_minFontSize = minPixels;
    MarkChanged();
}

void Text::SetFitMargin(float pixels) {
    pixels = std::max(0.0f, pixels);
    if (pixels == m_fitMargin) return;
    m_fitMargin = pixels;
    MarkChanged();
}

void Text::SetCutToFit(bool on) {
    if (on == m_cutToFit) return;
    m_cutToFit = on;
    MarkChanged();
}

// The result refers to m_text or to the kept cut, so a later change to this text can alter what it
// refers to.
const std::string& Text::DrawnText(FontMetrics& metrics) const {
    if (!m_cutToFit || m_text.empty()) return m_text;
    const Vector2 rect = transform().size();
    if (m_cut.version == version() && m_cut.rect == rect && m_cut.metrics == &metrics) return m_cut.text;
    const int size = FittedFontSize(metrics);
    // The margin is taken from both sides. Only width decides the cut; height is not checked here.
    const float room = rect.x - 2.0f * m_fitMargin;
    std::string shown = m_text;
    if (metrics.Measure(shown, size).x > room) {
        static constexpr std::string_view kEllipsis = "\u2026";
        // "Hello world" loses characters from its end; once "world" is gone the space before it
        // goes too, giving "Hello" and the ellipsis. If nothing else fits, the ellipsis alone
        // remains, even when it is too wide.
        std::size_t keep = m_text.size();
        do {
            // Back one whole character: never through the middle of a UTF-8 sequence.
            do {
                --keep;
            } while (keep > 0 && (static_cast<unsigned char>(m_text[keep]) & 0xC0) == 0x80);
            while (keep > 0 && m_text[keep - 1] == ' ') --keep;
            // Rebuilt from m_text each round, so the ellipsis of the last try is not carried
            // along.
            shown.assign(m_text, 0, keep);
            shown.append(kEllipsis);
        } while (keep > 0 && metrics.Measure(shown, size).x > room);
    }
    // Kept even when nothing was cut, which spares the next call the measuring as well.
    m_cut = Cut{version(), rect, &metrics, std::move(shown)};
    return m_cut.text;
}

int Text::FittedFontSize(FontMetrics& metrics) const {
    if (!m_bestFit || m_text.empty()) return m_fontSize;
    Vector2 rect = transform().size();
    if (m_fit.version == version() && m_fit.rect == rect && m_fit.metrics == &metrics) return m_fit.size;
    // The key is the rect before the margin comes off, to match the comparison above; a margin
    // change is reported through MarkChanged instead.
    const Vector2 key = rect;
    rect.x -= 2.0f * m_fitMargin;

    const auto fits = [&](Vector2 measured) { return measured.x <= rect.x && measured.y <= rect.y; };
    // SetFontSize does not adjust the stored minimum, so a size lowered from 24 to 16 with a
    // minimum of 20 searches no lower than 16.
    const int floor = std::min(m_minFontSize, m_fontSize);
    int size = m_fontSize;
    const Vector2 full = metrics.Measure(m_text, size);
    if (!fits(full)) {
        // A string grows about in step with the font size: start from that estimate and step
        // down past the rounding of the glyphs' hinting.
        const float ratio = std::min(full.x > 0.0f ? rect.x / full.x : 1.0f, full.y > 0.0f ? rect.y / full.y : 1.0f);
        // At font size 40, a width of 300 measured against 225 free gives a ratio of 0.75, so with
        // height to spare and a lower floor the search starts at 30.
        size = std::clamp(static_cast<int>(std::floor(static_cast<float>(m_fontSize) * ratio)), floor, m_fontSize - 1);
        while (size > floor && !fits(metrics.Measure(m_text, size))) --size;
    }
    m_fit = Fit{version(), key, &metrics, size};
    return size;
}

// Absent properties stay empty, which Load reads as keeping the current setting. Cutting to fit is
// not read here; it is set through SetCutToFit.
Text::Props Text::Define(const PropsReader& reader) {
    Props props;
    props.graphic = DefineGraphic(reader);
    props.text = reader.String("text");
    props.fontSize = reader.Float("fontSize");
    if (props.fontSize && *props.fontSize <= 0.0f) reader.Fail("Text: fontSize must be positive");
    props.bestFit = reader.Bool("bestFit");
    props.minFontSize = reader.Float("minFontSize");
    if (props.minFontSize && *props.minFontSize <= 0.0f) reader.Fail("Text: minFontSize must be positive");
    props.fitMargin = reader.Float("fitMargin");
    if (props.fitMargin && *props.fitMargin < 0.0f) reader.Fail("Text: fitMargin must not be negative");
    if (const auto name = reader.String("alignment")) {
        props.alignment = ParseAlignment(*name);
        if (!props.alignment) reader.Fail("Text: unknown alignment '" + *name + "'");
    }
    return props;
}

void Text::Load(const ComponentProps& authored, LoadContext& ctx) {
    const auto& props = static_cast<const Props&>(authored);
    LoadGraphic(props.graphic);
    SetText(props.text ? *props.text : m_text);
    // Never below one pixel, or a tiny canvas would ask the font for size 0.
    const auto pixels = [&](float design) { return std::max(1, static_cast<int>(std::lround(design * ctx.canvasScale()))); };
    // Applied before the minimum, which is compared with and clamped to this size. At canvas scale
    // 0.5 an authored 24 becomes 12 pixels.
    if (props.fontSize) SetFontSize(pixels(*props.fontSize));
    // The current minimum is already in pixels and must not be scaled again.
    int floor = m_minFontSize;
    if (props.minFontSize) {
        floor = pixels(*props.minFontSize);
        if (floor > m_fontSize) ctx.Fail("Text: minFontSize must not exceed fontSize");
    }
    SetBestFit(props.bestFit.value_or(m_bestFit), floor);
    if (props.fitMargin) SetFitMargin(*props.fitMargin * ctx.canvasScale());
    if (props.alignment) SetAlignment(*props.alignment);
}

Component& Text::CloneOnto(GameObject& target) const {
    Text& copy = target.AddComponent<Text>();
    copy.SetColor(color());
    copy.SetTint(tint());
    copy.SetRaycastTarget(raycastTarget());
    copy.SetText(m_text);
    // Must precede SetBestFit, which would otherwise clamp the minimum to the new component's
    // default size. Sizes are copied as pixels, with no scaling.
    copy.SetFontSize(m_fontSize);
    copy.SetAlignment(m_alignment);
    copy.SetBestFit(m_bestFit, m_minFontSize);
    copy.SetFitMargin(m_fitMargin);
    copy.SetCutToFit(m_cutToFit);
    copy.SetEnabled(enabled());
    return copy;
}

}  // namespace engine
