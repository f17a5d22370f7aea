#pragma once
#include "core/SuitDeploy.h"
#include "platform/scene/Component.h"

namespace engine {
class BoxCollider2D;
class Image;
}  // namespace engine

namespace blockshot {

// A bullet: wears the bullet suit in use, flies along its own up axis, and goes back to the
// pool at a block (leaving a hit effect) or at the top boundary.
class BulletMove : public engine::Component {
public:
    static inline SuitDeploy m_suitDeploy{};  // what bullets wear now
    // While set, every bullet taken out reloads the worn weapon suit; cleared while a
    // picked-up bullet suit is worn.
    static inline bool m_bIsInit = true;

    engine::RectTransform* m_rect = nullptr;
    engine::BoxCollider2D* m_collider = nullptr;
    engine::Image* m_img = nullptr;

    void SetBullet();
    // A bullet's size wearing `suit` on a screen of this size (logical pixels).
    static engine::Vector2 SizeOn(engine::Vector2 screen, const SuitDeploy& suit);

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
};

}  // namespace blockshot
