#include "gameplay/PlayerMove.h"

#include <algorithm>

#include "ads/ADS.h"
#include "core/AddIfAbsent.h"
#include "core/CombatFigures.h"
#include "core/Define.h"
#include "core/GameDataManager.h"
#include "feedback/ScreenShake.h"
#include "gameplay/BulletMove.h"
#include "gameplay/Field.h"
#include "gameplay/ItemUnit.h"
#include "gameplay/UIGamePanel.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "pool/PoolKeys.h"
#include "pool/PoolManager.h"
#include "pool/PoolStock.h"
#include "screens/UIPanelManager.h"

namespace blockshot {

void PlayerMove::OnEnable() {
    GameDataManager& data = Field::Data();
    m_suitDeploy = data.GetCurSuit(SuitType::equip);
    if (m_img) SetPlayer();
    m_fTempSpeed = GameDataManager::m_fBulletSpeed;
    m_fTempInterval = data.m_fIntervalTime;
}

void PlayerMove::Start() {
    m_rect = &transform();
    m_collider = GetComponent<engine::BoxCollider2D>();
    m_img = GetComponent<engine::Image>();
    m_time = clock().timeAsDouble();
    engine::GameObject* container = gameObject().parent();
    engine::GameObject* game = container ? container->parent() : nullptr;
    m_tranBullet = game ? game->Find("Bullet") : nullptr;
    // As many as the pool stocks: a volley never grows the bullets' list mid-run.
    if (m_tranBullet) m_tranBullet->ReserveChildren(BulletStock(Field::Data()));
    SetPlayer();
}

void PlayerMove::Update() {
    RayToWall();
    UpdateItemTime();
    ProductionBullet();
}

engine::Vector2 PlayerMove::SizeOn(engine::Vector2 screen, const SuitDeploy& suit) {
    const float s = screen.x / 900.0f;
    return {s * suit.vec.x * 0.5f, s * suit.vec.y * 0.5f};
}

void PlayerMove::SetPlayer() {
    if (m_img) m_img->SetSprite(m_suitDeploy.sprite);
    const engine::Vector2 size = SizeOn(Field::ScreenSize(*this), m_suitDeploy);
    if (m_rect) m_rect->SetSize(size);
    if (m_collider) m_collider->SetSize(size);
}

void PlayerMove::RayToWall() {
    const engine::Physics2D* physics = scene().services().physics;
    if (!physics) return;
    const engine::Vector2 origin = transform().position().XY();
    const float reach = kWallProbeLength * Field::Scale(*this);
    if (physics->Raycast(origin, {-1.0f, 0.0f}, reach, kWallLayerMask)) {
        m_bIsRight = false;
        m_bIsLeft = true;
    } else {
        m_bIsRight = true;
    }
    if (physics->Raycast(origin, {1.0f, 0.0f}, reach, kWallLayerMask)) {
        m_bIsLeft = false;
        m_bIsRight = true;
    } else {
        m_bIsLeft = true;
    }
}

bool PlayerMove::Expired(float stamp) const { return clock().time() - stamp > GameDataManager::m_fItemTime; }

void PlayerMove::EndAttack() {
    GameDataManager& data = Field::Data();
    data.m_iBulletAttack = data.m_iBulletAttack / 2;
    m_bIsAddAttack = false;
}

void PlayerMove::EndSpeed() {
    GameDataManager& data = Field::Data();
    GameDataManager::m_fBulletSpeed -= m_fTempSpeed * kBoostSpeedShare;
    data.m_fIntervalTime += m_fTempInterval * kBoostIntervalShare;
    m_bIsAddSpeed = false;
}

void PlayerMove::UpdateItemTime() {
    if (Expired(m_addAttackTime) && m_bIsAddAttack) EndAttack();
    if (Expired(m_addSpeedTime) && m_bIsAddSpeed) EndSpeed();
    if (Expired(m_addMoreTime) && m_bIsAddMore) m_bIsAddMore = false;
    if (Expired(m_fSuitEquipTime) && m_bIsSuitEquip) {
        m_suitDeploy = Field::Data().GetCurSuit(SuitType::equip);
        SetPlayer();
        m_bIsSuitEquip = false;
    }
    if (Expired(m_fSuitWeaponTime) && m_bIsSuitWeapon) {
        BulletMove::m_bIsInit = true;
        m_bIsSuitWeapon = false;
    }
}

void PlayerMove::AtOnceUpdateItemTime() {
    if (m_bIsAddAttack) EndAttack();
    if (m_bIsAddSpeed) EndSpeed();
    m_bIsAddMore = false;
}

void PlayerMove::ProductionBullet() {
    const GameDataManager& data = Field::Data();
    const double now = clock().timeAsDouble();
    if (!VolleyDue(now - m_time, data.m_fIntervalTime) || !data.m_bIsMovement) return;
    if (m_bIsAddMore) {
        for (float angle : kFanAngles) FireBullet(angle);
    } else {
        FireBullet(0.0f);
    }
    m_time = now;
}

void PlayerMove::FireBullet(float angle) {
    engine::GameObject* bullet = Field::Pool().GetGameObject(PoolKeys::Bullet, Field::Data().m_pfbBullet);
    if (!bullet) return;
    bullet->transform().SetPosition(transform().position() + engine::Vector3{0.0f, kMuzzleOffset * Field::Scale(*this), 0.0f});
    if (m_tranBullet) bullet->SetParent(m_tranBullet, true);
    bullet->transform().SetLocalRotation(angle);
}

void PlayerMove::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    if (other->CompareTag(Define::EnemyTag)) {
        for (const engine::ContactPoint2D& contact : collision.contacts()) {
            // Only a block pressing down from above, within about 25.8 degrees of vertical.
            if (contact.normal.y < -0.9f && Field::Data().m_bIsMovement) Die();
        }
    } else if (other->CompareTag(Define::ItemTag)) {
        ApplyPickup(*other);
    }
}

void PlayerMove::Die() {
    GameDataManager& data = Field::Data();
    PoolManager& pool = Field::Pool();
    ++data.m_iDeathCount;
    AtOnceUpdateItemTime();
    UIGamePanel::GetEnemyUnit();
    data.m_bIsMovement = false;
    for (engine::GameObject* bullet : data.m_listObjBullet) {
        if (bullet->activeSelf()) pool.Recycle(bullet);
    }
    BulletMove::m_bIsInit = true;

    engine::GameObject* container = gameObject().parent();
    engine::GameObject* game = container ? container->parent() : nullptr;
    if (engine::GameObject* effect = pool.GetGameObject(PoolKeys::PlayerDeath, data.m_pfbPlayerDeath)) {
        if (game) effect->SetParent(game, true);
        effect->transform().SetPosition(transform().position());
        AddIfAbsent(data.m_listObjExcellent, effect);
    }
    if (auto* shake = game ? game->GetComponent<ScreenShake>() : nullptr) shake->ShipDied();
    if (container) container->SetActive(false);
    Field::PlaySound(Define::SoundDeath);

    if (data.m_iDeathCount % 2 != 0) {
        if (ADS::m_bIsRewardADSReady) {
            if (UIPanelManager* screens = UIPanelManager::Instance()) screens->showUI(EUiId::ID_EndPanel);
        } else {
            Invoke([this] { BackToMainPage(); }, 0.3f);
        }
    } else {
        Invoke([this] { BackToMainPage(); }, 0.7f);
    }
}

void PlayerMove::ApplyPickup(engine::GameObject& item) {
    GameDataManager& data = Field::Data();
    Field::PlaySound(Define::SoundItem);
    const ItemUnit* unit = item.GetComponent<ItemUnit>();
    const std::string& name = item.name();
    const float now = clock().time();

    if (unit && unit->m_itemDeploy.type != ItemType::buff) {
        const auto suit = std::find_if(data.m_listSuitData.begin(), data.m_listSuitData.end(),
                                       [&](const SuitData& s) { return s.name == name; });
        if (suit == data.m_listSuitData.end()) return;
        const SuitDeploy look{data.SuitSprite(name), {suit->width, suit->height}};
        if (suit->type == SuitType::equip) {
            m_suitDeploy = look;
            SetPlayer();
            m_bIsSuitEquip = true;
            m_fSuitEquipTime = now;
        } else if (suit->type == SuitType::weapon) {
            BulletMove::m_suitDeploy = look;
            BulletMove::m_bIsInit = false;
            m_bIsSuitWeapon = true;
            m_fSuitWeaponTime = now;
        }
        return;
    }

    if (name == Define::AttackName) {
        if (!m_bIsAddAttack) {
            data.m_iBulletAttack *= 2;
            m_bIsAddAttack = true;
        }
        m_addAttackTime = now;
    } else if (name == Define::SpeedName) {
        if (!m_bIsAddSpeed) {
            GameDataManager::m_fBulletSpeed += m_fTempSpeed * kBoostSpeedShare;
            data.m_fIntervalTime += m_fTempInterval * -kBoostIntervalShare;
            m_bIsAddSpeed = true;
        }
        m_addSpeedTime = now;
    } else if (name == Define::MoreName) {
        m_bIsAddMore = true;
        m_addMoreTime = now;
    }
}

void PlayerMove::BackToMainPage() {
    Field::Data().BankRun();
    if (UIPanelManager* screens = UIPanelManager::Instance()) screens->showUI(EUiId::ID_MainPanel);
}

}  // namespace blockshot
