#include "Gloss.h"

namespace blockshot::assetgen {

void DrawGlossyRect(Raster& canvas, const RoundRect& body, const GlossLook& look) {
    const RoundRect lip{body.x, body.y + look.lip, body.w, body.h, body.radius};
    canvas.Fill(lip, Darker(look.base, 0.45f));
    const Rgba top = Lighter(look.base, 0.22f);
    const Rgba bottom = Darker(look.base, 0.08f);
    canvas.Fill(body, [&](float, float v) { return Mix(top, bottom, Clamp01((v - body.y) / body.h)); });
    const float inset = body.w * 0.07f;
    const RoundRect shine{body.x + inset, body.y + inset * 0.6f, body.w - 2.0f * inset, body.h * 0.36f,
                          body.radius * 0.75f};
    canvas.Fill(shine, [&](float, float v) {
        const float t = Clamp01((v - shine.y) / shine.h);
        return Rgba{1.0f, 1.0f, 1.0f, look.highlight * (1.0f - 0.75f * t)};
    });
    if (look.rimWidth > 0.0f) {
        const float half = look.rimWidth * 0.5f;
        const RoundRect inner{body.x + half, body.y + half, body.w - look.rimWidth, body.h - look.rimWidth,
                              body.radius - half};
        canvas.Fill(Stroke<RoundRect>{inner, look.rimWidth}, look.rim);
    }
}

void DrawGlossyCircle(Raster& canvas, const Circle& body, const GlossLook& look) {
    canvas.Fill(Circle{body.cx, body.cy + look.lip, body.radius}, Darker(look.base, 0.45f));
    const Rgba top = Lighter(look.base, 0.22f);
    const Rgba bottom = Darker(look.base, 0.08f);
    const float y0 = body.cy - body.radius;
    canvas.Fill(body, [&](float, float v) { return Mix(top, bottom, Clamp01((v - y0) / (2.0f * body.radius))); });
    const Ellipse shine{body.cx, body.cy - body.radius * 0.48f, body.radius * 0.68f, body.radius * 0.36f};
    canvas.Fill(shine, [&](float, float v) {
        const float t = Clamp01((v - (shine.cy - shine.ry)) / (2.0f * shine.ry));
        return Rgba{1.0f, 1.0f, 1.0f, look.highlight * (1.0f - 0.8f * t)};
    });
    if (look.rimWidth > 0.0f) {
        canvas.Fill(Ring{body.cx, body.cy, body.radius - look.rimWidth * 0.5f, look.rimWidth}, look.rim);
    }
}

} // namespace blockshot::assetgen
