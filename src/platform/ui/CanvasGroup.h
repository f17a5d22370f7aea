#pragma once
#include <optional>

#include "platform/resources/ComponentProps.h"
#include "platform/resources/PropsReader.h"
#include "platform/ui/Cloneable.h"
#include "platform/scene/Component.h"

namespace engine {

// Fades and locks a whole subtree. Its settings combine with those of every enabled group
// above it: alphas multiply, interactable and blocksRaycasts are ANDed. An alpha-0 group still
// catches the pointer unless blocksRaycasts is off.
class CanvasGroup : public Component, public Cloneable {
public:
    float alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_blocksRaycasts = on; }

    // Properties: "alpha", "interactable", "blocksRaycasts".
    struct Props : ComponentProps {
        std::optional<float> alpha;
        std::optional<bool> interactable;
        std::optional<bool> blocksRaycasts;
    };
    static Props Define(const PropsReader& reader);
    void Load(const ComponentProps& props, LoadContext& ctx) override;

    Component& CloneOnto(GameObject& target) const override;
    DrawRole drawRole() const final { return DrawRole::Group; }

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
};

// The product of the alphas of the enabled groups on the object and its ancestors.
float EffectiveAlpha(const GameObject& object);
// False when any enabled group on the object or an ancestor is not interactable.
bool EffectiveInteractable(const GameObject& object);
// False when any enabled group on the object or an ancestor lets the pointer through.
bool BlocksRaycasts(const GameObject& object);

}  // namespace engine
