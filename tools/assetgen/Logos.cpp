/*
 * Paints the game's logo in a plain and a Christmas look and hands each finished canvas to the
 * sprite writer. A look carries the colours and a snowy switch through the whole drawing. Later
 * shapes blend over earlier ones, so the order matters: blocks and ship first, then the two words,
 * then the holly on top. The text is measured before it is drawn, because both the letter size and
 * the positions come from those widths.
 */
#include "Families.h"
#include "Gloss.h"

#include <array>
#include <stdexcept>

namespace blockshot::assetgen {

namespace {

constexpr int Fine = 2;
constexpr float LargestTextSize = 118.0f;
constexpr float TextRoom = 700.0f;

// Filled by position in DrawLogos, so the field order matters. Besides the colours, snowy switches
// on the white letter caps, the Christmas block colours, the red ship and the holly.
struct LogoLook {
    Rgba blockTop;
    Rgba blockBottom;
    Rgba shotTop;
    Rgba shotBottom;
    Rgba outline;
    bool snowy;
};

// Captures its arguments by value because the returned paint outlives this call. The clamp holds
// the end colours beyond y0 and y1, which must differ: between 100 and 200, v = 125 is a quarter
// of the way to bottom.
auto VerticalPaint(Rgba top, Rgba bottom, float y0, float y1) {
    return [=](float, float v) { return Mix(top, bottom, Clamp01((v - y0) / (y1 - y0))); };
}

void DrawWord(Raster& canvas, const TextArt& text, const std::string& word, float cx, float size, Rgba top,
              Rgba bottom, const LogoLook& look) {
    TextStyle style;
    style.fill = VerticalPaint(top, bottom, 100.0f, 200.0f);
    style.outline = look.outline;
    style.outlineWidth = 7.0f;
    style.shadow = Hex(0x000000, 0.55f);
    style.shadowOffset = {5.0f, 7.0f};
    style.glow = WithAlpha(Lighter(top, 0.3f), 0.35f);
    style.glowRadius = 10.0f;
    if (look.snowy) {
        style.cap = Hex(0xffffff);
        style.capDepth = 14.0f;
    }
    // Throwing here leaves Logo before its canvas reaches the writer, so a logo lacking a word is
    // not saved.
    if (!text.Draw(canvas, word, cx, 150.0f, size, 760.0f, style)) {
        throw std::runtime_error("cannot render the logo text with the game font");
    }
}

void DrawMotif(Raster& canvas, const LogoLook& look) {
    // A little ship firing up at a short row of blocks, under the word.
    const std::array<Rgba, 5> colours = look.snowy
                                            ? std::array<Rgba, 5>{Hex(0xe0353a), Hex(0x25a050), Hex(0xf2b31b),
                                                                  Hex(0x25a050), Hex(0xe0353a)}
                                            : std::array<Rgba, 5>{Hex(0x1fc8e6), Hex(0x36d06a), Hex(0xe0409f),
                                                                  Hex(0xff8a2a), Hex(0x3a78ff)};
    // Blocks 54 wide at steps of 62 leave gaps of 8, and the row runs from 250 to 552, close to
    // centred on x = 400.
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const float x = 250.0f + static_cast<float>(i) * 62.0f;
        DrawGlossyRect(canvas, {x, 14.0f, 54.0f, 44.0f, 11.0f}, {colours[i], 4.0f, 0.0f, Hex(0xffffff), 0.4f});
    }
    const float shipY = 252.0f;
    // The flame goes down before the hull, which then covers its upper end.
    canvas.Glow(Circle{400.0f, shipY + 30.0f, 6.0f}, Hex(0xff9a2e, 0.6f), 8.0f);
    canvas.Fill(Ellipse{400.0f, shipY + 30.0f, 6.0f, 10.0f}, Hex(0xffb040));
    canvas.Fill(Polygon{{{400.0f, shipY - 26.0f}, {426.0f, shipY + 26.0f}, {408.0f, shipY + 19.0f}, {400.0f, shipY + 27.0f},
                         {392.0f, shipY + 19.0f}, {374.0f, shipY + 26.0f}}},
                look.snowy ? Hex(0xff5a5a) : Hex(0x6ad8ff));
    canvas.Fill(Polygon{{{400.0f, shipY - 8.0f}, {406.0f, shipY + 10.0f}, {394.0f, shipY + 10.0f}}}, Hex(0xffffff));
    for (float x : {340.0f, 460.0f}) {
        canvas.Fill(RoundRect{x - 4.0f, shipY - 6.0f, 8.0f, 22.0f, 4.0f}, Hex(0xffe27a, 0.9f));
    }
}

void DrawHolly(Raster& canvas, float cx, float cy, float flip) {
    for (float side : {-1.0f, 1.0f}) {
        const float s = side * flip;
        const Polygon leaf{{{cx, cy},
                            {cx + s * 14.0f, cy - 12.0f},
                            {cx + s * 22.0f, cy - 6.0f},
                            {cx + s * 32.0f, cy - 16.0f},
                            {cx + s * 40.0f, cy - 4.0f},
                            {cx + s * 50.0f, cy - 8.0f},
                            {cx + s * 44.0f, cy + 6.0f},
                            {cx + s * 30.0f, cy + 4.0f},
                            {cx + s * 20.0f, cy + 12.0f},
                            {cx + s * 10.0f, cy + 6.0f}}};
        // The dark stroke comes first so that the green fill hides whatever part of it lies inside
        // the leaf.
        canvas.Fill(Stroke<Polygon>{leaf, 3.0f}, Hex(0x0f4a24));
        canvas.Fill(leaf, Hex(0x2a9a4a));
    }
    // The berries come last to cover the point where both leaves start.
    for (const Vec2 berry : {Vec2{cx - 7.0f, cy - 4.0f}, Vec2{cx + 7.0f, cy - 4.0f}, Vec2{cx, cy + 7.0f}}) {
        canvas.Fill(Circle{berry.x, berry.y, 8.0f}, Hex(0xd41f2a));
        canvas.Fill(Circle{berry.x - 2.5f, berry.y - 2.5f, 2.5f}, Hex(0xffffff, 0.7f));
    }
}

Raster Logo(const TextArt& text, const LogoLook& look) {
    Raster canvas(800, 300, Fine);
    DrawMotif(canvas, look);
    // The two words are drawn apart so each gets its own colour; together they must fit.
    const float fullWidth = text.Width("BLOCKSHOT", LargestTextSize);
    // Shrinks in proportion when the whole word is too wide: a width of 800 at size 118 gives 118
    // * 700 / 800 = 103.25. The two parts are then measured again at the final size.
    const float size = fullWidth > TextRoom ? LargestTextSize * TextRoom / fullWidth : LargestTextSize;
    const float blockWidth = text.Width("BLOCK", size);
    const float shotWidth = text.Width("SHOT", size);
    const float gap = 6.0f;
    // Centres both words and the gap as one row on x = 400. With widths of 360 and 300 the row is
    // 666 wide, left is 67, and the words are centred at 247 and 583.
    const float left = 400.0f - (blockWidth + gap + shotWidth) * 0.5f;
    DrawWord(canvas, text, "BLOCK", left + blockWidth * 0.5f, size, look.blockTop, look.blockBottom, look);
    DrawWord(canvas, text, "SHOT", left + blockWidth + gap + shotWidth * 0.5f, size, look.shotTop, look.shotBottom,
             look);
    if (look.snowy) {
        DrawHolly(canvas, left + 6.0f, 96.0f, 1.0f);
        DrawHolly(canvas, 800.0f - left - 6.0f, 204.0f, -1.0f);
    }
    return canvas;
}

} // namespace

void DrawLogos(SpriteWriter& writer, const TextArt& text) {
    writer.Save("logo", Logo(text, {Hex(0xffe066), Hex(0xffa51e), Hex(0x7ad0ff), Hex(0x2f7cff), Hex(0x101230), false}));
    writer.Save("logo_christmas",
                Logo(text, {Hex(0xff6a6a), Hex(0xc8141e), Hex(0x6ae08a), Hex(0x1c8a44), Hex(0x3a0a10), true}));
}

} // namespace blockshot::assetgen
