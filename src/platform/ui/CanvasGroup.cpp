#include "platform/ui/CanvasGroup.h"

#include <nlohmann/json.hpp>

#include "platform/resources/LoadContext.h"
#include "platform/resources/PropsReader.h"
#include "platform/scene/GameObject.h"

namespace engine {

CanvasGroup::Props CanvasGroup::Define(const PropsReader& reader) {
    Props props;
    props.alpha = reader.Float("alpha");
    props.interactable = reader.Bool("interactable");
    props.blocksRaycasts = reader.Bool("blocksRaycasts");
    return props;
}

void CanvasGroup::Load(const ComponentProps& authored, LoadContext&) {
    const auto& props = static_cast<const Props&>(authored);
    m_alpha = props.alpha.value_or(m_alpha);
    m_interactable = props.interactable.value_or(m_interactable);
    m_blocksRaycasts = props.blocksRaycasts.value_or(m_blocksRaycasts);
}

Component& CanvasGroup::CloneOnto(GameObject& target) const {
    CanvasGroup& copy = target.AddComponent<CanvasGroup>();
    copy.m_alpha = m_alpha;
    copy.m_interactable = m_interactable;
    copy.m_blocksRaycasts = m_blocksRaycasts;
    copy.SetEnabled(enabled());
    return copy;
}

namespace {

// The first enabled group of one object (an object normally carries at most one).
const CanvasGroup* GroupOf(const GameObject& object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const auto* group = dynamic_cast<const CanvasGroup*>(&object.component(i));
        if (group && group->enabled()) return group;
    }
    return nullptr;
}

}  // namespace

float EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (const CanvasGroup* g = GroupOf(*o)) alpha *= g->alpha();
    }
    return alpha;
}

bool EffectiveInteractable(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        const CanvasGroup* g = GroupOf(*o);
        if (g && !g->interactable()) return false;
    }
    return true;
}

bool BlocksRaycasts(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        const CanvasGroup* g = GroupOf(*o);
        if (g && !g->blocksRaycasts()) return false;
    }
    return true;
}

}  // namespace engine
