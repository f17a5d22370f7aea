#include "platform/ui/Selectable.h"

#include <nlohmann/json.hpp>

#include "platform/resources/LoadContext.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CloneMap.h"
#include "platform/ui/Image.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
    m_interactable = on;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return m_interactable && EffectiveInteractable(gameObject());
}

Image* Selectable::image() const {
    return m_image ? m_image : GetComponent<Image>();
}

void Selectable::SetImage(Image* image) {
    if (Image* old = this->image(); old && old != image) old->SetTint(Color::White());
    m_image = image;
    ApplyTint();
}

void Selectable::Awake() { ApplyTint(); }

void Selectable::LoadSelectable(const nlohmann::json& props, LoadContext& ctx) {
    SetInteractable(ctx.Bool(props, "interactable", m_interactable));
}

void Selectable::CopySelectableTo(Selectable& copy) const {
    copy.m_interactable = m_interactable;
    copy.m_image = m_image;
    copy.SetEnabled(enabled());
}

void Selectable::RemapImage(const CloneMap& map) {
    m_image = map.Remap(m_image);
    ApplyTint();
}

void Selectable::ApplyTint() {
    if (Image* img = image()) img->SetTint(m_interactable ? Color::White() : kDisabledTint);
}

}  // namespace engine
