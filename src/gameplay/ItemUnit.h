#pragma once
#include <vector>

#include "core/SuitData.h"
#include "gameplay/ItemDeploy.h"
#include "platform/scene/Component.h"

namespace engine {
class Image;
class Sprite;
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
    // A pickup's size showing `deploy` on a screen of this size (logical pixels).
    static engine::Vector2 SizeOn(engine::Vector2 screen, const ItemDeploy& deploy);
    // What a power-up pickup of this sprite is.
    static ItemDeploy PowerUp(const engine::Sprite* sprite);
    // What a suit pickup of this sprite is: the first suit named as the sprite gives its type
    // and size; a sprite no suit is named after is an empty power-up.
    static ItemDeploy SuitPickup(const engine::Sprite* sprite, const std::vector<SuitData>& suits);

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
