#pragma once
#include "gameplay/ItemDeploy.h"
#include "platform/scene/Component.h"

namespace engine {
class Image;
}

namespace blockshot {

// A pickup: shows its power-up or suit, falls with the rows and leaves the field at the
// shooter (which applies it) or at the bottom boundary.
class ItemUnit : public engine::Component {
public:
    ItemDeploy m_itemDeploy;
    engine::RectTransform* m_rect = nullptr;
    engine::Image* m_image = nullptr;
    bool m_bIs = true;  // the look is applied on the next frame

    // Applies m_itemDeploy: name, sprite, size.
    void SetUI();

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void LeaveField();
};

}  // namespace blockshot
