#include "gameplay/EnemyUnit.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/AddIfAbsent.h"
#include "core/CombatFigures.h"
#include "core/Define.h"
#include "core/GameDataManager.h"
#include "feedback/BlockFeedback.h"
#include "feedback/ScreenShake.h"
#include "gameplay/EnemyMove.h"
#include "gameplay/Field.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Shake.h"
#include "platform/device/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "pool/PoolKeys.h"
#include "pool/PoolManager.h"

namespace blockshot {

namespace {

constexpr std::size_t kBigSprite = 6;

// The whole number between the first "_" and the next "_" (or the end) of a sprite name:
// "block_3" -> 3. Names without one give 0, the idle death state.
int DeathIndexOf(const engine::Sprite* sprite) {
    if (!sprite) return 0;
    const std::string& name = sprite->name();
    const std::size_t start = name.find('_');
    if (start == std::string::npos) return 0;
    int value = 0;
    for (std::size_t i = start + 1; i < name.size() && name[i] != '_'; ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        value = value * 10 + (name[i] - '0');
    }
    return value;
}

template <class T> T& Required(engine::GameObject* node, const char* what) {
    T* found = node ? node->GetComponent<T>() : nullptr;
    if (!found) throw std::logic_error(std::string("a block needs ") + what);
    return *found;
}

}  // namespace

void EnemyUnit::Awake() {
    m_rect = &transform();
    m_image = GetComponent<engine::Image>();
    m_boxCollider = GetComponent<engine::BoxCollider2D>();
    m_canvasGroup = GetComponent<engine::CanvasGroup>();
    engine::GameObject* text = gameObject().Find("node/Text");
    m_text = &Required<engine::Text>(text, "a \"node/Text\" label");
    m_rectText = &text->transform();
    m_objStar = gameObject().Find("node/Star");
    engine::GameObject* death = gameObject().Find("Death");
    m_imgDeath = &Required<engine::Image>(death, "a \"Death\" image");
    m_aniDeath = &Required<engine::Animator>(death, "a \"Death\" animator");
    m_feedback = GetComponent<BlockFeedback>();
    if (!m_image || !m_boxCollider || !m_canvasGroup || !m_objStar) {
        throw std::logic_error("a block needs an Image, a BoxCollider2D, a CanvasGroup and a \"node/Star\"");
    }
}

void EnemyUnit::Start() {
    Init();
    SetStarSize();
}

const std::vector<const engine::Sprite*>& EnemyUnit::BlockSprites() const {
    const GameDataManager& data = Field::Data();
    return data.m_bIsChristmas ? data.m_spritesChristmasEnemy : data.m_spritesEnemy;
}

void EnemyUnit::ShowLabel(float hp) {
    // The formatter hands out its shared buffer: the label keeps a copy.
    m_text->SetText(GameDataManager::StringSimple(hp));
}

void EnemyUnit::Init() {
    m_bIsFlag = true;
    m_image->SetColor(engine::Color::White());
    engine::GameObject* cell = gameObject().parent();
    engine::GameObject* row = cell ? cell->parent() : nullptr;
    m_enemyMove = row ? row->GetComponent<EnemyMove>() : nullptr;

    const EnemyAttribute& attribute = m_enemyAttribute;
    m_rect->SetSize(attribute.size);
    m_image->SetSprite(attribute.sprite);
    m_bIsCrit = false;
    m_boxCollider->SetSize(attribute.size);

    m_fHp = attribute.HP;
    const int flag = m_enemyMove ? m_enemyMove->m_iFlag : 0;
    const bool weak = attribute.index == flag && flag != 0;
    if (weak) {
        const float weakened = std::trunc(attribute.HP * 0.2f);
        m_fHp = weakened == 0.0f ? 2.0f : weakened;
        m_image->SetSprite(BlockSprites().at(kWeakSprite));
    }
    if (m_feedback) m_feedback->Reset(weak);
    m_fTempHp = m_fHp;
    ShowLabel(m_fHp);
    m_rectText->SetWidth(attribute.size.x);

    if (attribute.id == "0") {
        m_objStar->SetActive(false);
        m_boxCollider->SetEnabled(false);
        m_canvasGroup->SetAlpha(0.0f);
    } else {
        m_objStar->SetActive(attribute.star);
        m_boxCollider->SetEnabled(true);
        m_canvasGroup->SetAlpha(1.0f);
    }
}

void EnemyUnit::SetStarSize() {
    if (!NarrowStar(Field::ScreenSize(*this))) return;
    if (engine::GameObject* node = gameObject().Find("node")) {
        if (auto* layout = node->GetComponent<engine::VerticalLayoutGroup>()) {
            engine::RectOffset padding = layout->padding();
            padding.top = 30.0f;
            layout->SetPadding(padding);
            layout->SetSpacing(-10.0f);
        }
    }
    m_objStar->transform().SetSize(kNarrowStarSize);
}

void EnemyUnit::Update() {
    if (m_bIsFlag) {
        if (m_enemyMove && m_enemyMove->GetBigHp(m_fHp)) {
            m_image->SetSprite(BlockSprites().at(kBigSprite));
            m_enemyAttribute.star = m_enemyMove->m_bIsStar;
            m_objStar->SetActive(m_enemyAttribute.star);
            m_enemyMove->m_bIsStar = false;
        }
        m_bIsFlag = false;
    }
    if (m_fTempHp > m_fHp) {
        m_iNum = static_cast<int>(m_fTempHp - m_fHp) / 16;
        m_fTempHp -= m_iLifeDown + static_cast<float>(m_iNum) * m_iLifeDown;
        ShowLabel(m_fTempHp);
    }
}

void EnemyUnit::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag(Define::BulletTag)) return;
    GameDataManager& data = Field::Data();

    const float r = Field::Random(*this).Range(kCritRollLow, kCritRollHigh);
    m_bIsCrit = IsCritical(r, data.m_iBulletCrit);
    const float a = static_cast<float>(data.m_iBulletAttack);
    const float damage = m_bIsCrit ? 2.0f * a : a;
    m_fHp -= damage;
    // Never more than the block had.
    const float gain = m_fHp > 0.0f ? damage : damage + m_fHp;
    data.m_fCurScore += gain;

    mySequence.Append(engine::ShakePosition(*m_rect, 0.1f, 10.0f * Field::Scale(*this), 10, 90.0f, false, false));
    if (m_feedback) m_feedback->Hit(m_bIsCrit);

    if (m_fHp > 0.0f) return;
    if (!m_enemyAttribute.star || !m_enemyMove) {
        EnemyDeath(false);
        return;
    }
    m_objStar->SetActive(false);
    if (auto* shake = gameObject().GetComponentInParent<ScreenShake>()) shake->StarRowCleared();
    for (EnemyUnit* unit : m_enemyMove->ActiveUnits()) unit->EnemyDeath(true);
}

void EnemyUnit::EnemyDeath(bool _bIs) {
    GameDataManager& data = Field::Data();
    if (m_enemyMove) {
        ++m_enemyMove->m_iCount;
        if (m_enemyMove->m_iCount == 1) {
            m_enemyMove->m_fTimeCount = clock().time();
            m_enemyMove->m_bTimeCount = true;
        }
    }
    m_boxCollider->SetEnabled(false);
    m_image->SetEnabled(false);
    m_text->SetEnabled(false);
    if (m_feedback) m_feedback->Broke();
    m_imgDeath->SetEnabled(true);

    m_iTempSpriteID = DeathIndexOf(m_image->sprite());
    m_aniDeath->SetInteger(engine::Animator::kIndexParameter, m_iTempSpriteID);

    if (m_canvasGroup->alpha() == 1.0f) ShowBoom();
    if (_bIs && m_enemyAttribute.id != "0") data.m_fCurScore += m_fHp;
    Field::PlaySound(Define::SoundDeath);
}

void EnemyUnit::ShowBoom() {
    GameDataManager& data = Field::Data();
    engine::GameObject* boom = Field::Pool().GetGameObject(PoolKeys::Boom, data.m_pfbBoom);
    if (!boom) return;
    boom->transform().SetPosition(m_rect->position() - engine::Vector3{0.0f, 60.0f * Field::Scale(*this), 0.0f});
    engine::GameObject* cell = gameObject().parent();
    engine::GameObject* row = cell ? cell->parent() : nullptr;
    if (row && row->parent()) boom->SetParent(row->parent(), true);
    AddIfAbsent(data.m_listObjExcellent, boom);
}

}  // namespace blockshot
