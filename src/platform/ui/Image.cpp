/*
 * Holds an image's look and carries it between authored properties, live components and copies.
 * The setters return early on an equal value, so MarkChanged runs only for a real difference. Load
 * and CloneOnto go through those same setters.
 */
#include "platform/ui/Image.h"

#include <nlohmann/json.hpp>

#include "platform/resources/LoadContext.h"
#include "platform/resources/PropsReader.h"

namespace engine {

void Image::SetSprite(const Sprite* sprite) {
    if (sprite == m_sprite) return;
    m_sprite = sprite;
    MarkChanged();
}

void Image::SetOverlay(const Sprite* overlay, Vector2 overlaySize) {
    if (overlay == m_overlay && overlaySize == m_overlaySize) return;
    m_overlay = overlay;
    m_overlaySize = overlaySize;
    MarkChanged();
}

void Image::SetLight(Color light) {
    if (light == m_light) return;
    m_light = light;
    MarkChanged();
}

Image::Props Image::Define(const PropsReader& reader) {
    Props props;
    props.graphic = DefineGraphic(reader);
    // Resolved to a pointer here, so Load does no lookup by name; an absent name leaves the
    // pointer null.
    if (const auto name = reader.String("sprite")) props.sprite = &reader.SpriteNamed(*name);
    return props;
}

void Image::Load(const ComponentProps& authored, LoadContext&) {
    const auto& props = static_cast<const Props&>(authored);
    LoadGraphic(props.graphic);
    if (props.sprite) SetSprite(props.sprite);
}

// Sprite and overlay are shared with the copy by pointer; neither picture is duplicated.
Component& Image::CloneOnto(GameObject& target) const {
    Image& copy = target.AddComponent<Image>();
    copy.SetColor(color());
    copy.SetTint(tint());
    copy.SetRaycastTarget(raycastTarget());
    copy.SetSprite(m_sprite);
    copy.SetOverlay(m_overlay, m_overlaySize);
    copy.SetLight(m_light);
    copy.SetEnabled(enabled());
    return copy;
}

}  // namespace engine
