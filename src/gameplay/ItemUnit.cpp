#include "gameplay/ItemUnit.h"

#include "core/Define.h"
#include "core/GameDataManager.h"
#include "gameplay/Field.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "pool/PoolManager.h"

namespace blockshot {

void ItemUnit::OnEnable() { m_bIs = true; }

void ItemUnit::Start() {
    m_rect = &transform();
    m_image = GetComponent<engine::Image>();
    SetUI();
}

void ItemUnit::SetUI() {
    if (gameObject().name() != m_itemDeploy.name) gameObject().SetName(m_itemDeploy.name);
    if (m_image) m_image->SetSprite(m_itemDeploy.sprite);
    const float s = Field::ScreenSize(*this).x / 900.0f;
    engine::Vector2 size{s * m_itemDeploy.size.x, s * m_itemDeploy.size.y};
    if (m_itemDeploy.type != ItemType::buff) size = size * 0.6f;
    if (m_rect) m_rect->SetSize(size);
}

void ItemUnit::Update() {
    if (m_bIs) {
        SetUI();
        m_bIs = false;
    }
    const GameDataManager& data = Field::Data();
    if (data.m_bIsMovement) {
        transform().Translate({0.0f, -data.m_fEnemyOrItemSpeed * Field::Scale(*this) * clock().fixedDeltaTime(), 0.0f});
    }
}

void ItemUnit::LeaveField() {
    const float parked = 1000.0f * Field::Scale(*this);  // off the field, in field units
    transform().SetLocalPosition({parked, parked, 0.0f});
    Field::Pool().Recycle(&gameObject());
}

void ItemUnit::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag(Define::PlayerTag)) LeaveField();
}

void ItemUnit::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag(Define::DownTag)) LeaveField();
}

}  // namespace blockshot
