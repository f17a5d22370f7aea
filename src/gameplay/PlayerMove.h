#pragma once
#include "core/SuitDeploy.h"
#include "platform/scene/Component.h"

namespace engine {
class BoxCollider2D;
class Image;
}  // namespace engine

namespace blockshot {

// The shooter: probes the side walls, ends expired power-ups and suits, fires at the
// interval, applies pickups and dies when a block lands on it from above.
class PlayerMove : public engine::Component {
public:
    static constexpr int kWallLayerMask = 1792;  // layers 8, 9 and 10
    // Field units (see Field::Scale).
    static constexpr float kWallProbeLength = 60.0f;
    static constexpr float kMuzzleOffset = 30.0f;  // bullets leave this far above the centre
    // The speed power-up adds this share of the bullet speed captured at activation, and takes
    // this share of the captured fire interval off.
    static constexpr float kBoostSpeedShare = 0.5f;
    static constexpr float kBoostIntervalShare = 0.2f;

    // The turns of the "more" power-up's fan, in degrees.
    static constexpr float kFanAngles[3] = {-6.0f, 0.0f, 6.0f};

    static inline SuitDeploy m_suitDeploy{};  // what the shooter wears now
    static inline bool m_bIsLeft = true;      // drags may move the shooter right
    static inline bool m_bIsRight = true;     // drags may move the shooter left

    engine::RectTransform* m_rect = nullptr;
    engine::Image* m_img = nullptr;
    engine::BoxCollider2D* m_collider = nullptr;
    // Clock stamp of the last shot, as precise as the clock: a float stamp minutes into a
    // session is coarser than the 1 ms it needs, and the interval would wobble by a frame.
    double m_time = 0.0;
    engine::GameObject* m_tranBullet = nullptr;
    bool m_bIsAddAttack = false;
    bool m_bIsAddSpeed = false;
    bool m_bIsAddMore = false;
    float m_addAttackTime = 0.0f;
    float m_addSpeedTime = 0.0f;
    float m_addMoreTime = 0.0f;
    bool m_bIsSuitEquip = false;
    bool m_bIsSuitWeapon = false;
    float m_fSuitEquipTime = 0.0f;
    float m_fSuitWeaponTime = 0.0f;
    float m_fTempSpeed = 0.0f;     // bullet speed captured when the shooter became active
    float m_fTempInterval = 0.0f;  // fire interval captured at the same moment

    void SetPlayer();
    // The shooter's size wearing `suit` on a screen of this size (logical pixels).
    static engine::Vector2 SizeOn(engine::Vector2 screen, const SuitDeploy& suit);
    void RayToWall();
    void UpdateItemTime();
    void AtOnceUpdateItemTime();
    void ProductionBullet();
    // Closes the run: banks the score, saves, clears the field, shows the main screen.
    void BackToMainPage();

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    bool Expired(float stamp) const;
    void EndAttack();
    void EndSpeed();
    void Die();
    void ApplyPickup(engine::GameObject& item);
    void FireBullet(float angle);
};

}  // namespace blockshot
