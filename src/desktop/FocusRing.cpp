#include "desktop/FocusRing.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "desktop/ControlFocus.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"

namespace blockshot {

namespace {

constexpr engine::Color kRingColour{1.0f, 0.84f, 0.22f, 1.0f};
// Design units: the line and its distance from the control.
constexpr float kLine = 7.0f;
constexpr float kGap = 5.0f;
constexpr int kOpaque = 128;
// Along a corner's diagonal a rounded corner of radius r starts r * (1 - 1/sqrt 2) in.
constexpr float kDiagonalInset = 0.29289322f;

Uint8 AlphaAt(const SDL_Surface& surface, int x, int y) {
    const auto* row = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch;
    return row[x * 4 + 3];  // RGBA32: alpha is the fourth byte of a pixel
}

// Signed distance from (x, y) to a rounded rectangle centred on the origin: negative inside.
float RoundedRectDistance(float x, float y, float halfWidth, float halfHeight, float radius) {
    const float qx = std::abs(x) - (halfWidth - radius);
    const float qy = std::abs(y) - (halfHeight - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

void FocusPlate::OnDestroy() {
    if (m_owner) m_owner->PlateGone();
}

FocusRing::~FocusRing() = default;

engine::GameObject& FocusRing::MakePlate(engine::Scene& scene, ControlFocus& owner) {
    auto plate = scene.CreateDetached("FocusPlate");
    engine::Image& image = plate->AddComponent<engine::Image>();
    image.SetColor(kRingColour);
    image.SetRaycastTarget(false);
    plate->AddComponent<FocusPlate>().SetOwner(&owner);
    return scene.Adopt(std::move(plate));
}

const engine::Image* FocusRing::ShapeImage(const engine::Selectable& control) {
    if (const engine::Image* own = control.image(); own && own->sprite()) return own;
    // A cell whose button is only a touch area: its look is a sibling drawn at its size.
    const engine::GameObject* parent = control.gameObject().parent();
    if (!parent) return nullptr;
    const engine::Vector2 size = control.transform().size();
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        const engine::GameObject& sibling = *parent->child(i);
        const engine::Image* image = sibling.GetComponent<engine::Image>();
        if (!image || !image->sprite() || !sibling.activeInHierarchy()) continue;
        const engine::Vector2 other = sibling.transform().size();
        if (std::abs(other.x - size.x) < 2.0f && std::abs(other.y - size.y) < 2.0f) return image;
    }
    return nullptr;
}

const FocusRing::SpriteShape& FocusRing::ShapeOf(const engine::Sprite& sprite) {
    for (const SpriteShape& shape : m_shapes) {
        if (shape.sprite == &sprite) return shape;
    }
    SpriteShape shape;
    shape.sprite = &sprite;
    const SDL_Surface* surface = sprite.surface();
    if (surface && surface->w > 2 && surface->h > 2) {
        const int w = surface->w;
        const int h = surface->h;
        auto firstOpaque = [&](int x, int y, int dx, int dy, int steps) {
            for (int i = 0; i < steps; ++i) {
                if (AlphaAt(*surface, x + dx * i, y + dy * i) >= kOpaque) return i;
            }
            return steps;
        };
        const int left = firstOpaque(0, h / 2, 1, 0, w / 2);
        const int right = firstOpaque(w - 1, h / 2, -1, 0, w / 2);
        const int top = firstOpaque(w / 2, 0, 0, 1, h / 2);
        const int bottom = firstOpaque(w / 2, h - 1, 0, -1, h / 2);
        const int inner = std::min(w - left - right, h - top - bottom);
        if (inner > 0) {
            const int diagonal = firstOpaque(left, top, 1, 1, inner / 2);
            shape.left = static_cast<float>(left);
            shape.right = static_cast<float>(right);
            shape.top = static_cast<float>(top);
            shape.bottom = static_cast<float>(bottom);
            shape.radius = std::min(static_cast<float>(diagonal) / kDiagonalInset, inner * 0.5f);
        }
    }
    m_shapes.push_back(shape);
    return m_shapes.back();
}

const engine::Sprite* FocusRing::RingSprite(int width, int height, int radius, int line, int gap) {
    for (const Ring& ring : m_rings) {
        if (ring.width == width && ring.height == height && ring.radius == radius && ring.line == line && ring.gap == gap) {
            return ring.sprite.get();
        }
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    // The control's shape sits `line + gap` in from every edge; the line runs from `gap` to
    // `gap + line` outside it, with a pixel of soft edge on either side.
    const float margin = static_cast<float>(line + gap);
    const float halfWidth = width * 0.5f - margin;
    const float halfHeight = height * 0.5f - margin;
    const float r = std::min(static_cast<float>(radius), std::min(halfWidth, halfHeight));
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            const float d = RoundedRectDistance(x + 0.5f - width * 0.5f, y + 0.5f - height * 0.5f, halfWidth, halfHeight, r);
            const float coverage = std::clamp(std::min(d - gap, gap + line - d) + 0.5f, 0.0f, 1.0f);
            Uint8* pixel = row + x * 4;
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = static_cast<Uint8>(std::lround(coverage * 255.0f));
        }
    }
    Ring ring{width, height, radius, line, gap, std::make_unique<engine::Sprite>("focus ring", surface)};
    m_rings.push_back(std::move(ring));
    return m_rings.back().sprite.get();
}

bool FocusRing::Fit(engine::GameObject& plate, const engine::Selectable& control) {
    engine::Vector2 corners[4];
    control.transform().WorldCorners(corners);
    engine::Vector2 low = corners[0];
    engine::Vector2 high = corners[2];
    float radius = 0.0f;
    if (const engine::Image* image = ShapeImage(control)) {
        const engine::Sprite& sprite = *image->sprite();
        const SpriteShape& shape = ShapeOf(sprite);
        engine::Vector2 imageCorners[4];
        image->transform().WorldCorners(imageCorners);
        low = imageCorners[0];
        high = imageCorners[2];
        if (sprite.width() > 0 && sprite.height() > 0) {
            const float sx = (high.x - low.x) / static_cast<float>(sprite.width());
            const float sy = (high.y - low.y) / static_cast<float>(sprite.height());
            // The sprite's rows run top down, the screen's y up.
            low = low + engine::Vector2{shape.left * sx, shape.bottom * sy};
            high = high - engine::Vector2{shape.right * sx, shape.top * sy};
            radius = shape.radius * std::min(sx, sy);
        }
    }
    if (high.x - low.x < 1.0f || high.y - low.y < 1.0f) return false;
    const float scale = control.gameObject().scene().canvasScale();
    const int line = std::max(2, static_cast<int>(std::lround(kLine * scale)));
    const int gap = std::max(1, static_cast<int>(std::lround(kGap * scale)));
    const int margin = line + gap;
    const int width = static_cast<int>(std::lround(high.x - low.x)) + 2 * margin;
    const int height = static_cast<int>(std::lround(high.y - low.y)) + 2 * margin;
    const engine::Sprite* ring = RingSprite(width, height, static_cast<int>(std::lround(radius)), line, gap);
    if (!ring) return false;
    plate.GetComponent<engine::Image>()->SetSprite(ring);
    engine::RectTransform& rect = plate.transform();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    // The plate hangs under the control's screen, which a short screen shrinks to fit: the
    // ring's size is in the screen's pixels, so undo that scale.
    const engine::Vector3 above = plate.parent() ? plate.parent()->transform().lossyScale() : engine::Vector3{1.0f, 1.0f, 1.0f};
    const float sx = above.x > 0.0f ? above.x : 1.0f;
    const float sy = above.y > 0.0f ? above.y : 1.0f;
    rect.SetSize({static_cast<float>(width) / sx, static_cast<float>(height) / sy});
    const engine::Vector2 centre = (low + high) * 0.5f;
    rect.SetPosition({centre.x, centre.y, rect.position().z});
    return true;
}

}  // namespace blockshot
