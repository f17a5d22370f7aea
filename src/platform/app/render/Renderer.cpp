#include "platform/app/render/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/anim/Animator.h"
#include "platform/app/render/DrawPlayer.h"
#include "platform/app/render/SurfaceWriter.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DrawAhead.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

Uint8 ToByte(float v) {
    if (v <= 0.0f) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<Uint8>(v * 255.0f + 0.5f);
}

SDL_Color ToBytes(Color c) { return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Screen points this close count as one: corners of an unrotated rect come out exact, so
// this only absorbs float noise.
constexpr float kAlignEpsilon = 0.01f;

bool Near(float a, float b) { return std::fabs(a - b) < kAlignEpsilon; }

// A length in output pixels as a whole number of them. The float noise of a rect's edges at
// different places on screen is snapped off first, so a length of exactly n + 0.5 rounds one
// way wherever the rect is (and a wish named ahead meets the size it is drawn at).
int PixelLength(float length) { return static_cast<int>(std::lround(std::round(length * 256.0f) / 256.0f)); }

// Corner order everywhere: bottom-left, bottom-right, top-right, top-left (world, y up).
constexpr SDL_FPoint kQuadUv[4] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};

bool SameBox(const Letterbox& a, const Letterbox& b) {
    return a.scale == b.scale && a.area.x == b.area.x && a.area.y == b.area.y && a.area.w == b.area.w && a.area.h == b.area.h;
}

// The whole pixels a float rect may touch.
SDL_Rect Bounds(float left, float top, float right, float bottom) {
    const int x0 = static_cast<int>(std::floor(left)) - 1;
    const int y0 = static_cast<int>(std::floor(top)) - 1;
    return SDL_Rect{x0, y0, static_cast<int>(std::ceil(right)) + 1 - x0, static_cast<int>(std::ceil(bottom)) + 1 - y0};
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, const std::filesystem::path& fontFile, Vector2 logicalSize)
    : m_renderer(renderer),
      m_fonts(fontFile),
      m_textures(std::make_unique<TextureCache>(renderer, m_serials)),
      m_texts(std::make_unique<TextCache>(renderer, m_fonts, m_serials)),
      m_width(static_cast<int>(std::lround(logicalSize.x))),
      m_height(static_cast<int>(std::lround(logicalSize.y))) {
    if (!m_renderer) throw std::runtime_error("Renderer needs an SDL renderer");
    m_keepsPixels = KeepsPixels(renderer);
}

bool Renderer::KeepsPixels(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool Renderer::Rebind(const std::function<SDL_Renderer*()>& replace) {
    // Every texture cached so far is the old renderer's, which may go only after them.
    m_texts.reset();
    if (m_textures) m_textures->ReleasePixels();  // the sprites stay, decoded for nobody otherwise
    m_textures.reset();
    m_frame.Clear();
    m_shown.Clear();
    m_outputHolds = false;
    m_renderer = replace();
    if (!m_renderer) return false;
    m_textures = std::make_unique<TextureCache>(m_renderer, m_serials);
    m_texts = std::make_unique<TextCache>(m_renderer, m_fonts, m_serials);
    m_keepsPixels = KeepsPixels(m_renderer);
    m_wishesTaken = 0;  // the new cache has none of their copies
    return true;
}

void Renderer::Render(Scene& scene) {
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(m_renderer, &outputWidth, &outputHeight);
    DrawFrame(scene, Letterbox::Fit(scene.screenSize(), outputWidth, outputHeight), outputWidth, outputHeight, true);
}

void Renderer::DrawFrame(Scene& scene, const Letterbox& box, int outputWidth, int outputHeight, bool toOutput) {
    if (!m_renderer) return;  // a Rebind that found no renderer
    const Vector2 screen = scene.screenSize();
    m_width = static_cast<int>(std::lround(screen.x));
    m_height = static_cast<int>(std::lround(screen.y));
    m_box = box;
    m_lightsWritten = toOutput && SurfaceWriter::Takes(OutputSurface());
    m_textures->BeginFrame();
    // Taken after this frame's baking, so they are made from the next frame on; and before
    // the pixels it decoded go, so a sprite named again now keeps them for its new copies.
    if (toOutput && scene.services().drawAhead) TakeWishes(*scene.services().drawAhead);
    m_textures->LetGoOfPixels();
    m_frame.Clear();
    m_clearPending = true;
    for (std::size_t i = 0; i < scene.rootCount(); ++i) DrawObject(*scene.root(i), 1.0f, Vector2{});
    ClearBeforeFirstDraw(false);  // an empty scene still shows the background colour
    if (!m_caption.empty()) DrawCaption();
    Play(box, outputWidth, outputHeight, toOutput);
}

void Renderer::Play(const Letterbox& box, int outputWidth, int outputHeight, bool toOutput) {
    bool changesOnly = toOutput && m_keepsPixels && m_outputHolds && SameBox(box, m_shownBox) && outputWidth == m_shownWidth &&
                       outputHeight == m_shownHeight;
    if (changesOnly) {
        m_dirty.Reset(box.area);
        m_diff.Mark(m_shown, m_frame, m_dirty);
        // A scaled or turned copy cut by a tile's edge would not meet its own pixels beside it.
        for (std::size_t i = 0; i < m_frame.size() && changesOnly; ++i) {
            if (!m_frame[i].exact && m_dirty.Touches(m_frame[i].rect)) changesOnly = false;
        }
    }
    DrawPlayer player(m_renderer, toOutput ? OutputSurface() : nullptr);
    if (changesOnly) {
        m_drawnPixels = 0;
        for (const SDL_Rect& rect : m_dirty.Rects()) {
            m_frame.PlayWithin(player, rect);
            m_drawnPixels += static_cast<long long>(rect.w) * rect.h;
        }
        player.SetClip(nullptr);
    } else {
        // An output of the screen's own shape has no bars, and nothing drawn can stray past it.
        const bool bars = !box.Fills(outputWidth, outputHeight);
        if (bars) DrawBars(box, outputWidth, outputHeight);
        player.SetClip(bars ? &box.area : nullptr);
        m_frame.PlayAll(player);
        if (bars) player.SetClip(nullptr);
        m_drawnPixels = static_cast<long long>(outputWidth) * outputHeight;
    }
    if (!toOutput) return;
    m_presentDirtyOnly = changesOnly;
    std::swap(m_shown, m_frame);
    m_outputHolds = m_keepsPixels;
    m_shownBox = box;
    m_shownWidth = outputWidth;
    m_shownHeight = outputHeight;
}

SDL_Surface* Renderer::OutputSurface() const {
    // Only SDL's software renderer draws into a surface, and only while no target is bound.
    if (!m_keepsPixels || SDL_GetRenderTarget(m_renderer)) return nullptr;
    if (m_outputSurface) return m_outputSurface;
    SDL_Window* window = SDL_RenderGetWindow(m_renderer);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

void Renderer::DrawBars(const Letterbox& box, int outputWidth, int outputHeight) {
    const SDL_Rect& a = box.area;
    const SDL_Rect bars[4] = {{0, 0, outputWidth, a.y},
                              {0, a.y + a.h, outputWidth, outputHeight - a.y - a.h},
                              {0, a.y, a.x, a.h},
                              {a.x + a.w, a.y, outputWidth - a.x - a.w, a.h}};
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(m_renderer, &bar);
    }
}

void Renderer::ClearBeforeFirstDraw(bool coversScreen) {
    if (!m_clearPending) return;
    m_clearPending = false;
    // A first draw that paints every pixel opaquely (the background) makes the clear, a
    // whole-frame write, wasted work.
    if (coversScreen) return;
    AddFill(m_box.area, SDL_Color{ToByte(m_background.r), ToByte(m_background.g), ToByte(m_background.b), 255}, SDL_BLENDMODE_NONE);
}

void Renderer::AddFill(const SDL_Rect& rect, SDL_Color color, SDL_BlendMode blend) {
    Draw draw;
    draw.kind = Draw::Kind::Fill;
    draw.blend = blend;
    draw.color = color;
    draw.rect = rect;
    m_frame.Add(draw);
}

void Renderer::AddCopy(const Picture& picture, const SDL_Rect& dst, SDL_Color color, SDL_BlendMode blend, std::uint32_t light) {
    Draw draw;
    draw.light = light;
    draw.kind = Draw::Kind::Copy;
    draw.blend = blend;
    draw.color = color;
    draw.texture = picture.texture;
    draw.textureSerial = picture.serial;
    draw.rect = dst;
    draw.exact = dst.w == picture.width && dst.h == picture.height;
    m_frame.Add(draw);
}

void Renderer::DrawCaption() {
    // Sized by the screen as drawn, in output pixels: the tag is not part of the scene.
    const int pixelSize = std::max(12, m_box.area.h / 40);
    const TextTexture* rendered = m_texts->Get(m_caption, pixelSize, 0xFFFFFF);
    if (!rendered) return;
    const int margin = pixelSize / 2;
    const SDL_Rect box{m_box.area.x + margin, m_box.area.y + margin, rendered->width + 2 * margin, rendered->height + margin};
    AddFill(box, SDL_Color{200, 30, 40, 220}, SDL_BLENDMODE_BLEND);
    const SDL_Rect text{box.x + margin, box.y + margin / 2, rendered->width, rendered->height};
    AddCopy(Picture{rendered->texture, rendered->serial, rendered->width, rendered->height}, text, SDL_Color{255, 255, 255, 255},
            SDL_BLENDMODE_BLEND);
}

void Renderer::DrawObject(GameObject& object, float groupAlpha, Vector2 offset) {
    if (!object.activeSelf() || object.isDestroyed()) return;
    offset = offset + object.transform().drawOffset();
    // Groups first: a group fades its own object's graphics as well as its children's.
    const std::size_t count = object.componentCount();
    for (std::size_t i = 0; i < count; ++i) {
        const Component& c = object.component(i);
        if (!c.enabled()) continue;
        if (c.drawRole() == Component::DrawRole::Group) groupAlpha *= static_cast<const CanvasGroup&>(c).alpha();
    }
    if (groupAlpha <= 0.0f) return;  // nothing below can show
    for (std::size_t i = 0; i < count; ++i) {
        const Component& c = object.component(i);
        if (!c.enabled()) continue;
        switch (c.drawRole()) {
            case Component::DrawRole::Image: DrawImage(static_cast<const Image&>(c), groupAlpha, offset); break;
            case Component::DrawRole::Text: DrawText(static_cast<const Text&>(c), groupAlpha, offset); break;
            case Component::DrawRole::Group:
            case Component::DrawRole::None: break;
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) DrawObject(*object.child(i), groupAlpha, offset);
}

void Renderer::DrawImage(const Image& image, float groupAlpha, Vector2 offset) {
    const Color color = image.drawColor();
    const Uint8 alpha = ToByte(color.a * groupAlpha);
    if (alpha == 0) return;
    Vector2 corners[4];
    image.transform().WorldCorners(corners);
    for (Vector2& corner : corners) corner = corner + offset;
    const SDL_Color tint{ToByte(color.r), ToByte(color.g), ToByte(color.b), alpha};
    if (const Sprite* sprite = image.sprite()) {
        DrawSprite(image, *sprite, corners, tint);
    } else {
        DrawQuad(Picture{}, corners, tint, SDL_BLENDMODE_BLEND);
    }
}

void Renderer::DrawSprite(const Image& image, const Sprite& sprite, const Vector2 world[4], SDL_Color color) {
    if (!m_textures->Drawable(sprite)) return;  // a sprite that cannot be drawn is not a colour block either
    const ScreenQuad quad = ToScreenQuad(world);
    if (quad.shape == ScreenQuad::Shape::Upright) {
        // The size is rounded as a size, not edge by edge, so a sprite gliding across
        // fractional positions keeps one size (and one baked copy).
        const SDL_Rect& rect = quad.sized;
        if (rect.w <= 0 || rect.h <= 0) return;
        // Drawn at its own size (baked to it once), the copy needs no scaling; a size an
        // animator's scale passes through is drawn scaled instead, from the copy at the size it
        // comes to rest at (named ahead), so the sprite as loaded need not be held too.
        const Animator* animator = image.gameObject().GetComponent<Animator>();
        const bool scaling = animator && animator->Scaling();
        const std::size_t bakes = m_textures->bakes();
        // A light is drawn from its own copy where one is made (named ahead, most likely),
        // else laid on by the software output's writer as it copies, where it can be, else
        // baked into a copy now.
        const SDL_Color light = ToBytes(image.light());
        SpriteLook lit{image.overlay(), light};
        if (const Vector2 reach = image.overlaySize(); lit.overlay && (reach.x > 0.0f || reach.y > 0.0f)) {
            // In the rect's own pixels, as a wish named ahead measures it.
            const Vector2 own = image.transform().size();
            const SDL_FPoint* p = quad.points;
            lit.overlayWidth = own.x > 0.0f ? PixelLength(reach.x * (p[1].x - p[0].x) / own.x) : 0;
            lit.overlayHeight = own.y > 0.0f ? PixelLength(reach.y * (p[0].y - p[3].y) / own.y) : 0;
        }
        const bool lightWritten = m_lightsWritten && light.a != 0 && (color.r & color.g & color.b & color.a) == 255 &&
                                  !m_textures->Made(sprite, rect.w, rect.h, lit);
        const SpriteLook look{lit.overlay, lightWritten ? SDL_Color{0, 0, 0, 0} : light, lit.overlayWidth, lit.overlayHeight};
        const SpriteTexture* sized = scaling ? nullptr : m_textures->Sized(sprite, rect.w, rect.h, look);
        if (m_textures->bakes() != bakes) BakeOtherFramesSoon(image, rect.w, rect.h);
        const SpriteTexture& drawn = sized ? *sized : scaling ? m_textures->Scalable(sprite) : m_textures->Get(sprite);
        if (!drawn.texture) return;
        // A copy whose overlay reaches past the rect is bigger, the rect centred in it.
        SDL_Rect copyRect = rect;
        if (sized && look.overlay && (drawn.width != rect.w || drawn.height != rect.h)) {
            copyRect = SDL_Rect{rect.x - SpriteLook::Inset(drawn.width, rect.w), rect.y - SpriteLook::Inset(drawn.height, rect.h),
                                drawn.width, drawn.height};
        }
        const bool opaque = drawn.opaque && color.a == 255;
        const SDL_Rect& screen = m_box.area;
        ClearBeforeFirstDraw(opaque && rect.x <= screen.x && rect.y <= screen.y && rect.x + rect.w >= screen.x + screen.w &&
                             rect.y + rect.h >= screen.y + screen.h);
        const std::uint32_t written = lightWritten && sized ? (std::uint32_t{light.r} << 24) | (std::uint32_t{light.g} << 16) |
                                                                  (std::uint32_t{light.b} << 8) | light.a
                                                            : 0u;
        AddCopy(Picture{drawn.texture, drawn.serial, drawn.width, drawn.height}, copyRect, color,
                opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, written);
        return;
    }
    if (quad.shape == ScreenQuad::Shape::Turned) {
        const int width = PixelLength(quad.width);
        const int height = PixelLength(quad.height);
        if (const SpriteTexture* turned = m_textures->Turned(sprite, width, height, quad.angle, quad.mirrored)) {
            ClearBeforeFirstDraw(false);
            const SDL_Rect dst{static_cast<int>(std::lround(quad.centre.x - turned->width * 0.5f)),
                               static_cast<int>(std::lround(quad.centre.y - turned->height * 0.5f)), turned->width, turned->height};
            AddCopy(Picture{turned->texture, turned->serial, turned->width, turned->height}, dst, color, SDL_BLENDMODE_BLEND);
            return;
        }
    }
    const SpriteTexture& loaded = m_textures->Get(sprite);
    if (!loaded.texture) return;
    DrawQuad(Picture{loaded.texture, loaded.serial, loaded.width, loaded.height}, world, color,
             loaded.opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void Renderer::BakeOtherFramesSoon(const Image& image, int width, int height) {
    // An animator shows its frames, of every state, in its image's rect: where one of them
    // needed a copy at this size, the others will.
    const Animator* animator = image.gameObject().GetComponent<Animator>();
    if (!animator) return;
    for (const AnimatorStateDef& state : animator->def().states) {
        for (const Sprite* frame : state.clip.frames) {
            if (frame) m_textures->BakeSoon(*frame, width, height);
        }
    }
}

void Renderer::TakeWishes(const DrawAhead& wishes) {
    // A new output size needs every copy at new sizes.
    if (m_box.scale != m_wishScale) {
        m_wishScale = m_box.scale;
        m_wishesTaken = 0;
    }
    for (; m_wishesTaken < wishes.size(); ++m_wishesTaken) {
        const DrawAhead::Wish& wish = wishes[m_wishesTaken];
        // The scene turns counter-clockwise with y up; the screen clockwise with y down.
        m_textures->BakeSoon(*wish.sprite, PixelLength(wish.size.x * m_box.scale), PixelLength(wish.size.y * m_box.scale),
                             -wish.degrees,
                             SpriteLook{wish.overlay, ToBytes(wish.light), PixelLength(wish.overlaySize.x * m_box.scale),
                                        PixelLength(wish.overlaySize.y * m_box.scale)});
    }
}

void Renderer::DrawText(const Text& text, float groupAlpha, Vector2 offset) {
    const Color color = text.drawColor();
    const Uint8 alpha = ToByte(color.a * groupAlpha);
    if (alpha == 0 || text.text().empty()) return;
    const std::uint32_t rgb = (std::uint32_t{ToByte(color.r)} << 16) | (std::uint32_t{ToByte(color.g)} << 8) | ToByte(color.b);
    // Fitted at the logical size, rendered at the size it is drawn at, so the glyphs are
    // the font's own at that size rather than a bigger string shrunk. A label scaled evenly
    // (a number popping) is rendered at its scaled size too: a stretched copy costs far more.
    const Vector3 lossy = text.transform().lossyScale();
    const float scale = lossy.x == lossy.y && lossy.x > 0.0f ? lossy.x : 1.0f;
    const float pixelsPerUnit = m_box.scale * scale;
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(text.FittedFontSize(m_fonts)) * pixelsPerUnit));
    if (pixelSize <= 0) return;
    const TextTexture* rendered = m_texts->Get(text.DrawnText(m_fonts), pixelSize, rgb);
    if (!rendered) return;

    // Place the string's box inside the rect (local space, origin at the pivot), then map
    // its corners to the world so the label turns and scales with its object.
    const RectTransform& rect = text.transform();
    const Vector2 size = rect.size();
    const Vector2 rectMin = (rect.pivot().Scaled(size)) * -1.0f;
    const float width = static_cast<float>(rendered->width) / pixelsPerUnit;
    const float height = static_cast<float>(rendered->height) / pixelsPerUnit;
    const float left = rectMin.x + (size.x - width) * HorizontalFraction(text.alignment());
    const float top = rectMin.y + size.y - (size.y - height) * VerticalFractionFromTop(text.alignment());
    const Vector2 corners[4] = {
        rect.TransformPoint({left, top - height}) + offset,
        rect.TransformPoint({left + width, top - height}) + offset,
        rect.TransformPoint({left + width, top}) + offset,
        rect.TransformPoint({left, top}) + offset,
    };
    DrawQuad(Picture{rendered->texture, rendered->serial, rendered->width, rendered->height}, corners, SDL_Color{255, 255, 255, alpha},
             SDL_BLENDMODE_BLEND);
}

SDL_FPoint Renderer::ToScreen(Vector2 world) const { return m_box.ToOutput(world.x, static_cast<float>(m_height) - world.y); }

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
        quad.sized = SDL_Rect{x0, y0, PixelLength(p[1].x - p[0].x), PixelLength(p[0].y - p[3].y)};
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

void Renderer::DrawQuad(const Picture& picture, const Vector2 world[4], SDL_Color color, SDL_BlendMode blend) {
    const ScreenQuad quad = ToScreenQuad(world);
    if (quad.shape == ScreenQuad::Shape::Empty) return;
    if (quad.shape == ScreenQuad::Shape::Upright) {
        if (quad.rect.w <= 0 || quad.rect.h <= 0) return;
        ClearBeforeFirstDraw(false);
        if (!picture.texture) {
            AddFill(quad.rect, color, color.a == 255 ? SDL_BLENDMODE_NONE : blend);
            return;
        }
        // A picture drawn at its own size (a label, mostly) is copied whole, not stretched
        // by the rounding of its edges.
        const bool ownSize = std::abs(quad.sized.w - picture.width) <= 1 && std::abs(quad.sized.h - picture.height) <= 1;
        const SDL_Rect dst = ownSize ? SDL_Rect{quad.sized.x, quad.sized.y, picture.width, picture.height} : quad.rect;
        AddCopy(picture, dst, color, blend);
        return;
    }
    ClearBeforeFirstDraw(false);
    float left = quad.points[0].x, right = left, top = quad.points[0].y, bottom = top;
    for (const SDL_FPoint& p : quad.points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    Draw draw;
    draw.blend = blend;
    draw.color = color;
    draw.texture = picture.texture;
    draw.textureSerial = picture.serial;
    draw.rect = Bounds(left, top, right, bottom);
    draw.exact = false;
    // SDL's software renderer mistakes a textured quad whose corners form an axis-aligned box
    // for an unrotated copy and drops the turn (90 degrees), so turned rects go through
    // RenderCopyEx rather than geometry.
    if (picture.texture && quad.shape == ScreenQuad::Shape::Turned) {
        draw.kind = Draw::Kind::Turned;
        draw.turned = SDL_FRect{quad.centre.x - quad.width * 0.5f, quad.centre.y - quad.height * 0.5f, quad.width, quad.height};
        draw.angle = quad.angle;
        draw.flip = quad.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
        m_frame.Add(draw);
        return;
    }
    // Skewed, or a plain colour: two triangles, the colour carried by the vertices.
    draw.kind = Draw::Kind::Geometry;
    draw.color = SDL_Color{255, 255, 255, 255};
    for (int i = 0; i < 4; ++i) draw.vertices[i] = SDL_Vertex{quad.points[i], color, kQuadUv[i]};
    m_frame.Add(draw);
}

void Renderer::Present() {
    if (m_show) {
        SDL_RenderFlush(m_renderer);
        m_show(!m_presentDirtyOnly || !m_dirty.Rects().empty());
        return;
    }
    // Where only some tiles were drawn again, a software window shows just those anew.
    SDL_Window* window = m_presentDirtyOnly ? SDL_RenderGetWindow(m_renderer) : nullptr;
    if (window) {
        SDL_RenderFlush(m_renderer);
        const std::vector<SDL_Rect>& rects = m_dirty.Rects();
        if (rects.empty() || SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) == 0) return;
    }
    SDL_RenderPresent(m_renderer);
}

bool Renderer::SavePng(Scene& scene, const std::string& file) {
    const Vector2 screen = scene.screenSize();
    const int width = static_cast<int>(std::lround(screen.x));
    const int height = static_cast<int>(std::lround(screen.y));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) return false;
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(m_renderer, &outputWidth, &outputHeight);
    bool read = false;
    if (outputWidth == width && outputHeight == height) {
        Render(scene);
        read = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGB888, surface->pixels, surface->pitch) == 0;
    } else if (SDL_Texture* target = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width, height)) {
        // A one-off target of the logical size; RGB, not ARGB, since blending into alpha
        // would leave the picture translucent. The output's own frame stays as it was.
        SDL_SetRenderTarget(m_renderer, target);
        DrawFrame(scene, Letterbox::Fit(screen, width, height), width, height, false);
        read = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGB888, surface->pixels, surface->pitch) == 0;
        SDL_SetRenderTarget(m_renderer, nullptr);
        SDL_DestroyTexture(target);
    }
    const bool saved = read && IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace engine
