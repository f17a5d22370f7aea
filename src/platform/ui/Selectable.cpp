#include "platform/ui/Selectable.h"

#include <nlohmann/json.hpp>

#include "platform/resources/LoadContext.h"
#include "platform/resources/PropsReader.h"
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

Selectable::SelectableProps Selectable::DefineSelectable(const PropsReader& reader) { return {reader.Bool("interactable")}; }

void Selectable::LoadSelectable(const SelectableProps& props) { SetInteractable(props.interactable.value_or(m_interactable)); }

void Selectable::CopySelectableTo(Selectable& copy) const {
    copy.m_interactable = m_interactable;
    copy.m_image = m_image;
    copy.SetEnabled(enabled());
}

void Selectable::RemapImage(const CloneMap& map) {
    m_image = map.Remap(m_image);
    ApplyTint();
}

namespace {
// Every graphic of `object` and below it, except under a control of its own: that one shows
// its own state.
void TintSubtree(GameObject& object, Color tint) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        if (auto* graphic = dynamic_cast<Graphic*>(&object.component(i))) graphic->SetTint(tint);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        GameObject& child = *object.child(i);
        if (!child.GetComponent<Selectable>()) TintSubtree(child, tint);
    }
}
}  // namespace

void Selectable::ApplyTint() {
    // The label and icon on a disabled control grey out with its plate, or it still reads as
    // one that can be pressed.
    const Color tint = m_interactable ? Color::White() : kDisabledTint;
    if (Image* img = image()) img->SetTint(tint);
    TintSubtree(gameObject(), tint);
}

}  // namespace engine
