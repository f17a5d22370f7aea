#include "platform/ui/Image.h"

#include <nlohmann/json.hpp>

#include "platform/resources/LoadContext.h"

namespace engine {

void Image::SetSprite(const Sprite* sprite) {
    if (sprite == m_sprite) return;
    m_sprite = sprite;
    MarkChanged();
}

void Image::Load(const nlohmann::json& props, LoadContext& ctx) {
    LoadGraphic(props, ctx);
    if (props.contains("sprite")) SetSprite(&ctx.SpriteNamed(ctx.String(props, "sprite", "")));
}

Component& Image::CloneOnto(GameObject& target) const {
    Image& copy = target.AddComponent<Image>();
    copy.SetColor(color());
    copy.SetTint(tint());
    copy.SetRaycastTarget(raycastTarget());
    copy.SetSprite(m_sprite);
    copy.SetEnabled(enabled());
    return copy;
}

}  // namespace engine
