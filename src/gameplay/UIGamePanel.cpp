#include "gameplay/UIGamePanel.h"

#include <stdexcept>
#include <string>

#include "core/GameDataManager.h"
#include "gameplay/EnemyMove.h"
#include "gameplay/EnemyUnit.h"
#include "gameplay/Field.h"
#include "platform/device/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Scene.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Text.h"
#include "pool/PoolKeys.h"
#include "pool/PoolManager.h"
#include "pool/PoolStock.h"

namespace blockshot {

namespace {

// Field units (see Field::Scale).
constexpr float kRowJumpHeight = -1300.0f;
constexpr float kRowSpacing = 1400.0f;
constexpr float kSpeedStep = 10.0f;

engine::GameObject& Node(engine::GameObject& panel, const char* path) {
    engine::GameObject* node = panel.Find(path);
    if (!node) throw std::logic_error(std::string("PrefabUI/UIGamePanel needs the node \"") + path + "\"");
    return *node;
}

}  // namespace

void UIGamePanel::OnInit() {
    id = EUiId::ID_GamePanel;
    showMode = EUIShowMode::hideAllOutAbove;
    engine::GameObject& panel = gameObject();
    m_transEnemy = {&Node(panel, "Game/Enemy/0"), &Node(panel, "Game/Enemy/1"), &Node(panel, "Game/Enemy/2")};
    m_player = &Node(panel, "Game/Player");
    m_transCrumpleZone = &Node(panel, "Game/CrumpleZone");
    m_transCrumpleZone->ReserveChildren(kHitEffectStock);
    // Pickups, block deaths and excellents play beside the rows.
    engine::GameObject& rows = Node(panel, "Game/Enemy");
    rows.ReserveChildren(rows.childCount() + kPickupStock + kBlockDeathStock + kExcellentStock);
    // The bottom boundary's top edge sits where a row must jump back up to stay a row spacing
    // from the others: rows travel in field units, not in the template's design units.
    engine::RectTransform& down = Node(panel, "Game/Down").transform();
    const engine::Vector3 at = down.position();
    down.SetPosition({at.x, kRowJumpHeight * Field::Scale(*this), at.z});
}

void UIGamePanel::OnEnable() {
    if (m_score) {
        m_fScore = 0.0f;
        m_score->SetText(GameDataManager::StringSimple(0.0f));
        m_player->SetActive(true);
        const engine::Vector3 at = m_player->transform().localPosition();
        m_player->transform().SetLocalPosition({0.0f, at.y, at.z});
        SetEnemy();
    }
    Field::Data().InitAttribute();
}

void UIGamePanel::Start() {
    engine::GameObject* score = gameObject().Find("Score");
    m_score = score ? score->GetComponent<engine::Text>() : nullptr;
    if (!m_score) throw std::logic_error("PrefabUI/UIGamePanel needs a \"Score\" label");
    SetEnemy();
}

void UIGamePanel::Update() {
    ScoreToText();
    GameDataManager& data = Field::Data();
    const float now = clock().time();
    if (now - data.m_fGameTime > 5.0f) {
        ++data.m_iGameCount;
        data.m_fEnemyOrItemSpeed += kSpeedStep;
        data.m_fGameTime = now;
    }
}

void UIGamePanel::ScoreToText() {
    const float current = Field::Data().m_fCurScore;
    if (m_fScore < current) {
        m_fScore = current;
        m_score->SetText(GameDataManager::StringSimple(current));
    }
}

void UIGamePanel::SetEnemy() {
    GameDataManager& data = Field::Data();
    PoolManager& pool = Field::Pool();
    engine::Random& random = Field::Random(*this);

    const EnemyState& st = data.m_listEnemyState.at(EnemyRows::kOpening);
    const int cw = static_cast<int>(Field::ScreenSize(*this).x) / st.col;
    const engine::Vector2 box{static_cast<float>(cw), st.height * (static_cast<float>(cw) / st.width)};
    const engine::Vector2 cell{st.width, st.height};
    const std::vector<const engine::Sprite*>& sprites = data.m_bIsChristmas ? data.m_spritesChristmasEnemy : data.m_spritesEnemy;
    const float spacing = kRowSpacing * Field::Scale(*this);

    for (std::size_t b = 0; b < m_transEnemy.size(); ++b) {
        engine::GameObject& row = *m_transEnemy[b];
        row.transform().SetLocalPosition({0.0f, static_cast<float>(b + 1) * spacing, 0.0f});
        if (auto* grid = row.GetComponent<engine::GridLayoutGroup>()) grid->SetCellSize(cell);
        for (const std::string& entry : st.count) {
            engine::GameObject* made = pool.GetGameObject(PoolKeys::Enemy, data.m_pfbEnemy);
            if (!made) continue;
            made->SetParent(&row, true);
            const int k = random.RangeInclusive(1, 4);
            const float n = data.CountNumber();
            const int s = random.RangeInclusive(3, 4);
            const engine::Sprite* sprite = sprites.at(static_cast<std::size_t>(s));
            EnemyUnit* unit = made->GetComponentInChildren<EnemyUnit>();
            if (!unit) continue;
            unit->m_rect->SetLocalPosition({0.0f, 0.0f, 0.0f});
            EnemyAttribute& attribute = unit->m_enemyAttribute;
            attribute.HP = static_cast<float>(k) * n;
            attribute.index = 0;
            attribute.id = entry;
            attribute.size = box;
            attribute.sprite = sprite;
            attribute.star = false;
            unit->m_boxCollider->SetSize(box);
            unit->Init();
        }
        if (auto* move = row.GetComponent<EnemyMove>()) move->PlaceCells();
    }
}

void UIGamePanel::GetEnemyUnit() {
    GameDataManager& data = Field::Data();
    data.scene().FindObjectsOfType<EnemyUnit>(data.m_listObjEnemy);
}

}  // namespace blockshot
