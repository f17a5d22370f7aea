#include "gameplay/EnemyMove.h"

#include <algorithm>

#include "core/AddIfAbsent.h"
#include "core/Define.h"
#include "core/GameDataManager.h"
#include "gameplay/EnemyUnit.h"
#include "gameplay/Field.h"
#include "gameplay/ItemUnit.h"
#include "gameplay/BulletMove.h"
#include "gameplay/PlayerMove.h"
#include "platform/anim/Animator.h"
#include "platform/device/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/ui/GridLayoutGroup.h"
#include "pool/PoolKeys.h"
#include "pool/PoolManager.h"
#include "pool/PoolStock.h"

namespace blockshot {

namespace {

// The excellent effect's level from the blocks down at once.
int ExcellentIndex(int count) {
    if (count >= 12) return 5;
    if (count >= 10) return 4;
    if (count >= 8) return 3;
    if (count >= 6) return 2;
    return 1;
}

// Field units (see Field::Scale).
constexpr float kJumpBackHeight = 2900.0f;
constexpr float kItemSideMargin = 80.0f;
constexpr float kItemLowest = 400.0f;
constexpr float kItemHighest = 1000.0f;

bool SameSpriteName(const engine::Sprite* a, const engine::Sprite* b) {
    return a && b && a->name() == b->name();
}

}  // namespace

void EnemyMove::Start() {
    m_rect = &transform();
    m_gridLayoutGroup = GetComponent<engine::GridLayoutGroup>();
    // Room for the widest layout: a row first laid out that wide minutes in grows nothing.
    const std::size_t widest = WidestRow(Field::Data());
    gameObject().ReserveChildren(widest);
    m_listHP.reserve(widest);
    m_units.reserve(widest);
}

void EnemyMove::Update() {
    GameDataManager& data = Field::Data();
    if (data.m_bIsMovement) {
        transform().Translate({0.0f, -data.m_fEnemyOrItemSpeed * Field::Scale(*this) * clock().fixedDeltaTime(), 0.0f});
    }
    if (clock().time() - m_fTimeCount > 1.0f && m_bTimeCount) {
        m_bIs = true;
        m_bTimeCount = false;
    }
    if (m_iCount >= 4 && m_bIsExcellent && m_bIs) ShowExcellent();
}

void EnemyMove::ShowExcellent() {
    GameDataManager& data = Field::Data();
    engine::GameObject* effect = Field::Pool().GetGameObject(PoolKeys::Excellent, data.m_pfbExcellent);
    if (effect) {
        effect->SetParent(gameObject().parent(), true);
        effect->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        AddIfAbsent(data.m_listObjExcellent, effect);
        if (auto* animator = effect->GetComponent<engine::Animator>()) {
            animator->SetInteger(engine::Animator::kIndexParameter, ExcellentIndex(m_iCount));
        }
    }
    data.SetVibrate();
    m_bIsExcellent = false;
    m_iCount = 0;
}

void EnemyMove::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag(Define::DownTag)) return;
    transform().SetLocalPosition({0.0f, kJumpBackHeight * Field::Scale(*this), 0.0f});
    SetLayout();
}

const std::vector<EnemyUnit*>& EnemyMove::ActiveUnits() {
    m_units.clear();
    gameObject().GetComponentsInChildren<EnemyUnit>(m_units, false);
    return m_units;
}

void EnemyMove::SetLayout() {
    GameDataManager& data = Field::Data();
    PoolManager& pool = Field::Pool();
    engine::Random& random = Field::Random(*this);

    m_iFlag = 0;
    m_iCount = 0;
    m_bIsExcellent = true;
    m_bIs = false;
    m_listHP.clear();

    for (EnemyUnit* unit : ActiveUnits()) pool.Recycle(unit->gameObject().parent());

    const int pick = random.RangeInclusive(0, 100);
    const std::size_t stateIndex = pick <= 90 ? EnemyRows::kCommon
                                             : static_cast<std::size_t>(random.RangeInclusive(
                                                   static_cast<int>(EnemyRows::kRareFirst), static_cast<int>(EnemyRows::kRareLast)));
    const EnemyState& st = data.m_listEnemyState.at(stateIndex);

    m_bIsStar = random.RangeInclusive(1, 100) > 60;

    if (st.col == 5) {
        m_iFlag = random.RangeInclusive(1, 5);
        m_iCol = 5;
    } else if (st.col == 4) {
        m_iFlag = random.RangeInclusive(1, 4);
        m_iCol = 5;
    }

    const engine::Vector2 box = CellBox(Field::ScreenSize(*this), st);
    if (m_gridLayoutGroup) m_gridLayoutGroup->SetCellSize({st.width, st.height});

    const std::vector<const engine::Sprite*>& sprites = data.m_bIsChristmas ? data.m_spritesChristmasEnemy : data.m_spritesEnemy;
    for (std::size_t i = 0; i < st.count.size(); ++i) {
        engine::GameObject* cell = pool.GetGameObject(PoolKeys::Enemy, data.m_pfbEnemy);
        if (!cell) continue;
        cell->SetParent(&gameObject(), true);

        // A row that never had a four- or five-column layout has no divisor yet: its cells
        // stay unnumbered (index 0), so none of them can be the weakened block.
        int index = 0;
        if (m_iCol != 0) {
            index = static_cast<int>((i + 1) % static_cast<std::size_t>(m_iCol));
            if (index == 0) index = 5;
        }

        const int b = random.RangeInclusive(3, 9);
        m_iTemp = b;
        const float hp = static_cast<float>(b) +
                         2.0f * (static_cast<float>(b) + data.CountNumber()) * static_cast<float>(data.m_iGameCount);
        m_fHp = hp;
        m_listHP.push_back(hp);

        int d = random.RangeInclusive(0, static_cast<int>(sprites.size()) - 1);
        if (d == 4 || d == 6) d -= 1;

        EnemyUnit* unit = cell->GetComponentInChildren<EnemyUnit>();
        if (!unit) continue;
        unit->m_rect->SetLocalPosition({1.0f, 1.0f, 1.0f});
        EnemyAttribute& attribute = unit->m_enemyAttribute;
        attribute.HP = hp;
        attribute.index = index;
        attribute.id = st.count[i];
        attribute.size = box;
        attribute.sprite = sprites.at(static_cast<std::size_t>(d));
        attribute.star = false;
        unit->Init();
    }
    PlaceCells();
    std::sort(m_listHP.begin(), m_listHP.end());
    SetItem();
}

void EnemyMove::PlaceCells() {
    if (auto* grid = GetComponent<engine::GridLayoutGroup>()) grid->PlaceChildren(scene().canvasScale());
}

engine::Vector2 EnemyMove::CellBox(engine::Vector2 screen, const EnemyState& st) {
    const int cw = static_cast<int>(screen.x) / st.col;
    return {static_cast<float>(cw), st.height * (static_cast<float>(cw) / st.width)};
}

bool EnemyMove::GetBigHp(float _hp) const {
    if (m_listHP.size() < 4) return false;
    return _hp >= m_listHP[m_listHP.size() - 2];
}

void EnemyMove::SetItem() {
    GameDataManager& data = Field::Data();
    engine::Random& random = Field::Random(*this);
    if (random.RangeInclusive(0, 99) > 30) return;

    engine::GameObject* item = Field::Pool().GetGameObject(PoolKeys::Item, data.m_pfbItem);
    if (!item) return;
    item->SetParent(gameObject().parent(), true);

    const float scale = Field::Scale(*this);
    const float a = static_cast<float>(static_cast<int>(Field::ScreenSize(*this).x) / 2) - kItemSideMargin * scale;
    const float x = random.Range(-a, a);
    const float y = random.Range(kItemLowest * scale, kItemHighest * scale);
    item->transform().SetPosition(transform().position() + engine::Vector3{x, y, 0.0f});

    ItemDeploy deploy;
    if (random.RangeInclusive(0, 99) < 80) {
        const auto& items = data.m_spritesItem;
        deploy = ItemUnit::PowerUp(items.at(static_cast<std::size_t>(random.RangeInclusive(0, static_cast<int>(items.size()) - 1))));
    } else {
        const auto& suits = data.m_spritesSuit;
        const int length = static_cast<int>(suits.size());
        int r = random.RangeInclusive(0, length - 1);
        const engine::Sprite* drawn = suits.at(static_cast<std::size_t>(r));
        if (SameSpriteName(drawn, PlayerMove::m_suitDeploy.sprite) || SameSpriteName(drawn, BulletMove::m_suitDeploy.sprite)) {
            if (r >= 2) {
                r -= 2;
            } else if (r <= length - 3) {
                r += 2;
            }
        }
        deploy = ItemUnit::SuitPickup(suits.at(static_cast<std::size_t>(r)), data.m_listSuitData);
    }

    if (auto* unit = item->GetComponent<ItemUnit>()) unit->m_itemDeploy = std::move(deploy);
    AddIfAbsent(data.m_listObjItem, item);
}

}  // namespace blockshot
