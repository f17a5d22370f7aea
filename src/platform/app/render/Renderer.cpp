#include "platform/app/render/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/resources/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

Uint8 ToByte(float v) {
    if (v <= 0.0f) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<Uint8>(v * 255.0f + 0.5f);
}

// Screen points this close count as one: corners of an unrotated rect come out exact, so
// this only absorbs float noise.
constexpr float kAlignEpsilon = 0.01f;

bool Near(float a, float b) { return std::fabs(a - b) < kAlignEpsilon; }

// Corner order everywhere: bottom-left, bottom-right, top-right, top-left (world, y up).
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
constexpr SDL_FPoint kQuadUv[4] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, const std::filesystem::path& fontFile, Vector2 logicalSize)
    : m_renderer(renderer), m_fonts(fontFile), m_textures(renderer), m_texts(renderer, m_fonts) {
    if (!m_renderer) throw std::runtime_error("Renderer needs an SDL renderer");
    MakeTarget(static_cast<int>(std::lround(logicalSize.x)), static_cast<int>(std::lround(logicalSize.y)));
}

Renderer::~Renderer() {
    if (m_target) SDL_DestroyTexture(m_target);
}

void Renderer::MakeTarget(int width, int height) {
    if (m_target) SDL_DestroyTexture(m_target);
    // RGB888, not ARGB: blending into a target with alpha leaves alpha below 255, and the
    // screenshots would come out translucent.
    m_target = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!m_target) throw std::runtime_error(std::string("cannot make the render target: ") + SDL_GetError());
    SDL_SetTextureScaleMode(m_target, m_textures.scaleMode());
    m_width = width;
    m_height = height;
    SDL_RenderSetLogicalSize(m_renderer, width, height);
}

void Renderer::Render(Scene& scene) {
    const Vector2 screen = scene.screenSize();
    const int width = static_cast<int>(std::lround(screen.x));
    const int height = static_cast<int>(std::lround(screen.y));
    if (width != m_width || height != m_height) MakeTarget(width, height);

    SDL_SetRenderTarget(m_renderer, m_target);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    m_textures.BeginFrame();
    m_clearPending = true;
    for (std::size_t i = 0; i < scene.rootCount(); ++i) DrawObject(*scene.root(i), 1.0f);
    ClearBeforeFirstDraw(false);  // an empty scene still shows the background colour
    if (!m_caption.empty()) DrawCaption();
    SDL_SetRenderTarget(m_renderer, nullptr);
}

void Renderer::ClearBeforeFirstDraw(bool coversTarget) {
    if (!m_clearPending) return;
    m_clearPending = false;
    // A first draw that paints every pixel opaquely (the background) makes the clear, a
    // whole-frame write, wasted work.
    if (coversTarget) return;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, ToByte(m_background.r), ToByte(m_background.g), ToByte(m_background.b), 255);
    SDL_RenderClear(m_renderer);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void Renderer::DrawCaption() {
    const int pixelSize = std::max(12, m_height / 40);
    const TextTexture* rendered = m_texts.Get(m_caption, pixelSize, 0xFFFFFF);
    if (!rendered) return;
    const int margin = pixelSize / 2;
    const SDL_Rect box{margin, margin, rendered->width + 2 * margin, rendered->height + margin};
    SDL_SetRenderDrawColor(m_renderer, 200, 30, 40, 220);
    SDL_RenderFillRect(m_renderer, &box);
    const SDL_Rect text{box.x + margin, box.y + margin / 2, rendered->width, rendered->height};
    SDL_SetTextureAlphaMod(rendered->texture, 255);
    SDL_SetTextureColorMod(rendered->texture, 255, 255, 255);
    SDL_RenderCopy(m_renderer, rendered->texture, nullptr, &text);
}

void Renderer::DrawObject(GameObject& object, float groupAlpha) {
    if (!object.activeSelf() || object.isDestroyed()) return;
    // Groups first: a group fades its own object's graphics as well as its children's.
    const std::size_t count = object.componentCount();
    for (std::size_t i = 0; i < count; ++i) {
        const Component& c = object.component(i);
        if (!c.enabled()) continue;
        if (const auto* group = dynamic_cast<const CanvasGroup*>(&c)) groupAlpha *= group->alpha();
    }
    if (groupAlpha <= 0.0f) return;  // nothing below can show
    for (std::size_t i = 0; i < count; ++i) {
        const Component& c = object.component(i);
        if (!c.enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(&c)) {
            DrawImage(*image, groupAlpha);
        } else if (const auto* text = dynamic_cast<const Text*>(&c)) {
            DrawText(*text, groupAlpha);
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) DrawObject(*object.child(i), groupAlpha);
}

void Renderer::DrawImage(const Image& image, float groupAlpha) {
    const Color color = image.drawColor();
    const Uint8 alpha = ToByte(color.a * groupAlpha);
    if (alpha == 0) return;
    Vector2 corners[4];
    image.transform().WorldCorners(corners);
    const SDL_Color tint{ToByte(color.r), ToByte(color.g), ToByte(color.b), alpha};
    if (const Sprite* sprite = image.sprite()) {
        DrawSprite(*sprite, corners, tint);
    } else {
        DrawQuad(nullptr, corners, tint);
    }
}

void Renderer::DrawSprite(const Sprite& sprite, const Vector2 world[4], SDL_Color color) {
    const SpriteTexture& loaded = m_textures.Get(sprite);
    if (!loaded.texture) return;  // a sprite that cannot be drawn is not a colour block either
    const ScreenQuad quad = ToScreenQuad(world);
    if (quad.shape == ScreenQuad::Shape::Upright) {
        // The size is rounded as a size, not edge by edge, so a sprite gliding across
        // fractional positions keeps one size (and one baked copy).
        const SDL_Rect rect{quad.rect.x, quad.rect.y, static_cast<int>(std::lround(quad.points[1].x - quad.points[0].x)),
                            static_cast<int>(std::lround(quad.points[0].y - quad.points[3].y))};
        if (rect.w <= 0 || rect.h <= 0) return;
        // Drawn at its own size (baked to it once), the copy needs no scaling.
        const SpriteTexture* sized = m_textures.Sized(sprite, rect.w, rect.h);
        const SpriteTexture& drawn = sized ? *sized : loaded;
        const bool opaque = drawn.opaque && color.a == 255;
        ClearBeforeFirstDraw(opaque && rect.x <= 0 && rect.y <= 0 && rect.x + rect.w >= m_width && rect.y + rect.h >= m_height);
        Copy(drawn.texture, opaque, color, rect);
        return;
    }
    if (quad.shape == ScreenQuad::Shape::Turned) {
        const int width = static_cast<int>(std::lround(quad.width));
        const int height = static_cast<int>(std::lround(quad.height));
        if (const SpriteTexture* turned = m_textures.Turned(sprite, width, height, quad.angle, quad.mirrored)) {
            ClearBeforeFirstDraw(false);
            const SDL_Rect dst{static_cast<int>(std::lround(quad.centre.x - turned->width * 0.5f)),
                               static_cast<int>(std::lround(quad.centre.y - turned->height * 0.5f)), turned->width, turned->height};
            Copy(turned->texture, false, color, dst);
            return;
        }
    }
    SDL_SetTextureBlendMode(loaded.texture, loaded.opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    DrawQuad(loaded.texture, world, color);
}

void Renderer::Copy(SDL_Texture* texture, bool opaque, SDL_Color color, const SDL_Rect& dst) {
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopy(m_renderer, texture, nullptr, &dst);
}

void Renderer::DrawText(const Text& text, float groupAlpha) {
    const Color color = text.drawColor();
    const Uint8 alpha = ToByte(color.a * groupAlpha);
    if (alpha == 0 || text.text().empty()) return;
    const std::uint32_t rgb = (std::uint32_t{ToByte(color.r)} << 16) | (std::uint32_t{ToByte(color.g)} << 8) | ToByte(color.b);
    const TextTexture* rendered = m_texts.Get(text.text(), text.FittedFontSize(m_fonts), rgb);
    if (!rendered) return;

    // Place the string's box inside the rect (local space, origin at the pivot), then map
    // its corners to the world so the label turns and scales with its object.
    const RectTransform& rect = text.transform();
    const Vector2 size = rect.size();
    const Vector2 rectMin = (rect.pivot().Scaled(size)) * -1.0f;
    const float width = static_cast<float>(rendered->width);
    const float height = static_cast<float>(rendered->height);
    const float left = rectMin.x + (size.x - width) * HorizontalFraction(text.alignment());
    const float top = rectMin.y + size.y - (size.y - height) * VerticalFractionFromTop(text.alignment());
    const Vector2 corners[4] = {
        rect.TransformPoint({left, top - height}),
        rect.TransformPoint({left + width, top - height}),
        rect.TransformPoint({left + width, top}),
        rect.TransformPoint({left, top}),
    };
    DrawQuad(rendered->texture, corners, SDL_Color{255, 255, 255, alpha});
}

SDL_FPoint Renderer::ToScreen(Vector2 world) const {
    return {world.x, static_cast<float>(m_height) - world.y};
}

Renderer::ScreenQuad Renderer::ToScreenQuad(const Vector2 world[4]) const {
    ScreenQuad quad;
    SDL_FPoint* p = quad.points;
    for (int i = 0; i < 4; ++i) p[i] = ToScreen(world[i]);

    // An upright, unmirrored rect (the common case) is a plain copy: faster in the software
    // renderer and with edges on whole pixels.
    if (Near(p[0].y, p[1].y) && Near(p[2].y, p[3].y) && Near(p[0].x, p[3].x) && Near(p[1].x, p[2].x) && p[1].x > p[0].x &&
        p[3].y < p[0].y) {
        quad.shape = ScreenQuad::Shape::Upright;
        const int x0 = static_cast<int>(std::lround(p[0].x));
        const int x1 = static_cast<int>(std::lround(p[1].x));
        const int y0 = static_cast<int>(std::lround(p[3].y));
        const int y1 = static_cast<int>(std::lround(p[0].y));
        quad.rect = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
        return quad;
    }

    // Turned or mirrored but still a rectangle (uniform scales, the usual case): a rotated
    // copy. Skewed quads, which only odd parent scales produce, stay geometry.
    const SDL_FPoint e1{p[1].x - p[0].x, p[1].y - p[0].y};  // along the bottom edge
    const SDL_FPoint e2{p[3].x - p[0].x, p[3].y - p[0].y};  // up the left edge
    quad.width = std::sqrt(e1.x * e1.x + e1.y * e1.y);
    quad.height = std::sqrt(e2.x * e2.x + e2.y * e2.y);
    if (quad.width <= 0.0f || quad.height <= 0.0f) {
        quad.shape = ScreenQuad::Shape::Empty;
        return quad;
    }
    if (std::fabs(e1.x * e2.x + e1.y * e2.y) > kAlignEpsilon * quad.width * quad.height) return quad;
    quad.shape = ScreenQuad::Shape::Turned;
    quad.centre = SDL_FPoint{(p[0].x + p[2].x) * 0.5f, (p[0].y + p[2].y) * 0.5f};
    // Screen y is down, so atan2 already measures clockwise, as SDL's angle does. With y
    // down an unmirrored quad's edges turn negatively; a positive turn is a mirror image.
    quad.angle = std::atan2(e1.y, e1.x) / kDegToRad;
    quad.mirrored = e1.x * e2.y - e1.y * e2.x > 0.0f;
    return quad;
}

void Renderer::DrawQuad(SDL_Texture* texture, const Vector2 world[4], SDL_Color color) {
    const ScreenQuad quad = ToScreenQuad(world);
    if (quad.shape == ScreenQuad::Shape::Empty) return;
    if (quad.shape == ScreenQuad::Shape::Upright) {
        if (quad.rect.w <= 0 || quad.rect.h <= 0) return;
        ClearBeforeFirstDraw(false);
        if (texture) {
            SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(texture, color.a);
            SDL_RenderCopy(m_renderer, texture, nullptr, &quad.rect);
        } else {
            SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRect(m_renderer, &quad.rect);
        }
        return;
    }
    ClearBeforeFirstDraw(false);
    // SDL's software renderer mistakes a textured quad whose corners form an axis-aligned box
    // for an unrotated copy and drops the turn (90 degrees), so turned rects go through
    // RenderCopyEx rather than geometry.
    if (texture && quad.shape == ScreenQuad::Shape::Turned) {
        const SDL_FRect dst{quad.centre.x - quad.width * 0.5f, quad.centre.y - quad.height * 0.5f, quad.width, quad.height};
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_RenderCopyExF(m_renderer, texture, nullptr, &dst, quad.angle, nullptr, quad.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        return;
    }

    // Skewed, or a plain colour: two triangles, the colour carried by the vertices.
    for (int i = 0; i < 4; ++i) m_vertices[i] = SDL_Vertex{quad.points[i], color, kQuadUv[i]};
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(m_renderer, texture, m_vertices, 4, kQuadIndices, 6);
}

void Renderer::Present() {
    SDL_SetRenderTarget(m_renderer, nullptr);
    // The letterbox bars; a window of the screen's own shape has none, and the copy covers it.
    int outputWidth = 0;
    int outputHeight = 0;
    const bool sameShape = SDL_GetRendererOutputSize(m_renderer, &outputWidth, &outputHeight) == 0 &&
                           static_cast<long long>(outputWidth) * m_height == static_cast<long long>(outputHeight) * m_width;
    if (!sameShape) {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
    }
    SDL_RenderCopy(m_renderer, m_target, nullptr, nullptr);
    SDL_RenderPresent(m_renderer);
}

bool Renderer::SavePng(const std::string& file) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) return false;
    SDL_SetRenderTarget(m_renderer, m_target);
    const bool read = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGB888, surface->pixels, surface->pitch) == 0;
    SDL_SetRenderTarget(m_renderer, nullptr);
    const bool saved = read && IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace engine
