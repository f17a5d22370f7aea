#include "gameplay/ItemUnit.h"

#include "core/Define.h"
#include "core/GameDataManager.h"
#include "gameplay/Field.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/resources/Sprite.h"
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

engine::Vector2 ItemUnit::SizeOn(engine::Vector2 screen, const ItemDeploy& deploy) {
    const float s = screen.x / 900.0f;
    const engine::Vector2 size{s * deploy.size.x, s * deploy.size.y};
    return deploy.type == ItemType::buff ? size : size * 0.6f;
}

ItemDeploy ItemUnit::PowerUp(const engine::Sprite* sprite) {
    ItemDeploy deploy;
    deploy.name = sprite->name();
    deploy.size = {128.0f, 128.0f};
    deploy.type = ItemType::buff;
    deploy.sprite = sprite;
    return deploy;
}

ItemDeploy ItemUnit::SuitPickup(const engine::Sprite* sprite, const std::vector<SuitData>& suits) {
    ItemDeploy deploy;
    deploy.name = sprite->name();
    deploy.sprite = sprite;
    deploy.type = ItemType::buff;
    deploy.size = {0.0f, 0.0f};
    for (const SuitData& suit : suits) {
        if (suit.name != deploy.name) continue;
        deploy.type = suit.type == SuitType::equip ? ItemType::equip : ItemType::weapon;
        deploy.size = {suit.width, suit.height};
        break;
    }
    return deploy;
}

void ItemUnit::SetUI() {
    if (gameObject().name() != m_itemDeploy.name) gameObject().SetName(m_itemDeploy.name);
    if (m_image) m_image->SetSprite(m_itemDeploy.sprite);
    if (m_rect) m_rect->SetSize(SizeOn(Field::ScreenSize(*this), m_itemDeploy));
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
