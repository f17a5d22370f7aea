#include "gameplay/BulletMove.h"

#include "core/AddIfAbsent.h"
#include "core/Define.h"
#include "core/GameDataManager.h"
#include "gameplay/Field.h"
#include "gameplay/UIGamePanel.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "pool/PoolKeys.h"
#include "pool/PoolManager.h"

namespace blockshot {

void BulletMove::OnEnable() {
    if (m_bIsInit) m_suitDeploy = Field::Data().GetCurSuit(SuitType::weapon);
    if (m_img) SetBullet();
}

void BulletMove::Start() {
    AddIfAbsent(Field::Data().m_listObjBullet, &gameObject());
    m_rect = &transform();
    m_collider = GetComponent<engine::BoxCollider2D>();
    m_img = GetComponent<engine::Image>();
    SetBullet();
}

engine::Vector2 BulletMove::SizeOn(engine::Vector2 screen, const SuitDeploy& suit) {
    return {screen.x / 900.0f * suit.vec.x * 0.6f, screen.y / 1600.0f * suit.vec.y * 0.6f};
}

void BulletMove::SetBullet() {
    const engine::Vector2 size = SizeOn(Field::ScreenSize(*this), m_suitDeploy);
    if (m_img) m_img->SetSprite(m_suitDeploy.sprite);
    if (m_rect) m_rect->SetSize(size);
    if (m_collider) m_collider->SetSize(size);
}

void BulletMove::Update() {
    const engine::Vector2 up = engine::Rotate({0.0f, 1.0f}, transform().rotation());
    const float step = GameDataManager::m_fBulletSpeed * Field::Scale(*this) * clock().deltaTime();
    transform().Translate({up.x * step, up.y * step, 0.0f});
}

void BulletMove::OnTriggerEnter2D(engine::Collider2D& other) {
    const engine::GameObject& hit = other.gameObject();
    if (hit.CompareTag(Define::EnemyTag)) {
        GameDataManager& data = Field::Data();
        PoolManager& pool = Field::Pool();
        if (engine::GameObject* effect = pool.GetGameObject(PoolKeys::CrumpleZone, data.m_pfbCrumpleZone)) {
            effect->transform().SetPosition(transform().position() + engine::Vector3{0.0f, 30.0f * Field::Scale(*this), 0.0f});
            if (UIGamePanel::m_transCrumpleZone) effect->SetParent(UIGamePanel::m_transCrumpleZone, true);
        }
        pool.Recycle(&gameObject());
    } else if (hit.CompareTag(Define::UpTag)) {
        Field::Pool().Recycle(&gameObject());
    }
}

}  // namespace blockshot
