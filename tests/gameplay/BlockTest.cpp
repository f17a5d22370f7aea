#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FieldWorld.h"
#include "core/GameDataManager.h"
#include "gameplay/EnemyMove.h"
#include "gameplay/EnemyUnit.h"
#include "platform/anim/Animator.h"
#include "platform/device/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace blockshot::test {
namespace {

// A bullet's collider far off the field: hits are delivered by hand.
engine::Collider2D& BulletCollider(FieldWorld& world) {
    engine::GameObject& bullet = world.scene().CreateObject("bullet");
    bullet.SetTag("Bullet");
    bullet.transform().SetPosition({-5000.0f, -5000.0f, 0.0f});
    return bullet.AddComponent<engine::BoxCollider2D>();
}

struct Started {
    FieldWorld world;
    EnemyMove* row = nullptr;
    std::vector<EnemyUnit*> blocks;
    std::vector<EnemyUnit*> solid;  // the blocks that are not open cells ("0")
    Started() {
        world.StartRun();
        world.data().m_bIsMovement = false;  // a still field: hits come only from the test
        world.Step();                        // the new blocks' own first frame
        row = &world.Row(0);
        blocks = Blocks(*row);
        for (EnemyUnit* block : blocks) {
            if (block->m_enemyAttribute.id != "0") solid.push_back(block);
        }
    }
};

struct DamageCase {
    int attack;
    float crit;
    float hp;
    std::vector<float> hpAfter;
    std::vector<float> gains;
    bool dies;
};

class BlockDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(BlockDamage, TakesHitPointsAndScoresWhatItLost) {
    const DamageCase& c = GetParam();
    Started field;
    GameDataManager& data = field.world.data();
    data.m_iBulletAttack = c.attack;
    data.m_iBulletCrit = c.crit;
    EnemyUnit& block = *field.solid[1];
    block.m_fHp = c.hp;
    block.m_enemyAttribute.star = false;
    engine::Collider2D& bullet = BulletCollider(field.world);
    for (std::size_t i = 0; i < c.hpAfter.size(); ++i) {
        const float before = data.m_fCurScore;
        block.OnTriggerEnter2D(bullet);
        EXPECT_EQ(block.m_fHp, c.hpAfter[i]) << "hit " << i;
        EXPECT_EQ(data.m_fCurScore - before, c.gains[i]) << "hit " << i;
    }
    EXPECT_EQ(block.m_boxCollider->enabled(), !c.dies);
    EXPECT_EQ(field.row->m_iCount, c.dies ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockDamage,
                         ::testing::Values(DamageCase{4, 0.0f, 10.0f, {6.0f, 2.0f, -2.0f}, {4.0f, 4.0f, 2.0f}, true},
                                           DamageCase{4, 100.0f, 5.0f, {-3.0f}, {5.0f}, true},
                                           DamageCase{3, 100.0f, 20.0f, {14.0f, 8.0f}, {6.0f, 6.0f}, false},
                                           DamageCase{1, 0.0f, 3.0f, {2.0f, 1.0f}, {1.0f, 1.0f}, false}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Block, DeathShattersThenLeavesTheBlockInvisible) {
    Started field;
    GameDataManager& data = field.world.data();
    EnemyUnit& block = *field.blocks[0];
    block.m_fHp = 1.0f;
    block.m_enemyAttribute.star = false;
    const int spriteNumber = block.m_image->sprite()->name().back() - '0';
    const std::size_t effectsBefore = data.m_listObjExcellent.size();
    block.OnTriggerEnter2D(BulletCollider(field.world));

    EXPECT_FALSE(block.m_image->enabled());
    EXPECT_FALSE(block.m_text->enabled());
    EXPECT_TRUE(block.m_imgDeath->enabled());
    EXPECT_EQ(block.m_iTempSpriteID, spriteNumber);
    EXPECT_EQ(block.m_aniDeath->GetInteger("Index"), spriteNumber);
    ASSERT_EQ(data.m_listObjExcellent.size(), effectsBefore + 1);  // the block-death effect
    engine::GameObject* boom = data.m_listObjExcellent.back();
    EXPECT_NEAR(boom->transform().position().y, block.m_rect->position().y - 60.0f, 0.01f);
    EXPECT_EQ(boom->parent(), field.world.Node("Game/Enemy").parent() ? &field.world.Node("Game/Enemy") : nullptr);

    field.world.AdvanceSeconds(0.5f);
    EXPECT_FALSE(block.m_imgDeath->enabled());
    EXPECT_EQ(block.m_canvasGroup->alpha(), 0.0f);
    EXPECT_TRUE(block.m_image->enabled());
    EXPECT_TRUE(block.m_aniDeath->IsInState(engine::Animator::kIdleState));
    EXPECT_FALSE(boom->activeSelf());  // the effect went back to the pool when it had played
}

TEST(Block, StarBlockTakesItsWholeRow) {
    Started field;
    GameDataManager& data = field.world.data();
    data.m_iBulletAttack = 1;
    data.m_iBulletCrit = 0.0f;
    ASSERT_GE(field.solid.size(), 2u);
    EnemyUnit& star = *field.solid[0];
    star.m_enemyAttribute.star = true;
    star.m_objStar->SetActive(true);
    star.m_fHp = 1.0f;
    float others = 0.0f;  // an open cell's points never count
    for (std::size_t i = 1; i < field.solid.size(); ++i) others += field.solid[i]->m_fHp;

    const float before = data.m_fCurScore;
    star.OnTriggerEnter2D(BulletCollider(field.world));
    // The hit's 1, the others' remaining points and the star block's own 0.
    EXPECT_EQ(data.m_fCurScore - before, 1.0f + others);
    EXPECT_FALSE(star.m_objStar->activeSelf());
    EXPECT_EQ(field.row->m_iCount, static_cast<int>(field.blocks.size()));
    for (EnemyUnit* block : field.blocks) EXPECT_FALSE(block->m_boxCollider->enabled());
}

TEST(Block, LabelCountsDownFasterForBigGaps) {
    Started field;
    EnemyUnit& block = *field.solid[2];
    block.m_fHp = 10.0f;
    block.m_fTempHp = 50.0f;
    std::vector<float> gaps;
    for (int i = 0; i < 6; ++i) {
        field.world.Step();
        gaps.push_back(block.m_fTempHp - block.m_fHp);
    }
    EXPECT_EQ(gaps, (std::vector<float>{37.0f, 34.0f, 31.0f, 29.0f, 27.0f, 25.0f}));
    EXPECT_EQ(block.m_text->text(), "35");
}

struct WeakCase {
    float hp;
    float weakened;
};

class WeakenedBlock : public ::testing::TestWithParam<WeakCase> {};

TEST_P(WeakenedBlock, KeepsAFifthOrTwo) {
    Started field;
    EnemyUnit& block = *field.blocks[0];
    field.row->m_iFlag = 3;
    block.m_enemyAttribute.index = 3;
    block.m_enemyAttribute.HP = GetParam().hp;
    block.Init();
    EXPECT_EQ(block.m_fHp, GetParam().weakened);
    EXPECT_EQ(block.m_image->sprite(), field.world.data().m_spritesEnemy[4]);
    // Another cell of the same row keeps its points.
    block.m_enemyAttribute.index = 2;
    block.Init();
    EXPECT_EQ(block.m_fHp, GetParam().hp);
}

INSTANTIATE_TEST_SUITE_P(Cases, WeakenedBlock,
                         ::testing::Values(WeakCase{7.0f, 1.0f}, WeakCase{4.0f, 2.0f}, WeakCase{23.0f, 4.0f}),
                         [](const auto& info) { return "Hp" + std::to_string(static_cast<int>(info.param.hp)); });

TEST(Block, EmptySlotIsInvisibleAndUntouchable) {
    Started field;
    EnemyUnit& block = *field.blocks[0];
    block.m_enemyAttribute.id = "0";
    block.m_enemyAttribute.star = true;
    block.Init();
    EXPECT_EQ(block.m_canvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(block.m_boxCollider->enabled());
    EXPECT_FALSE(block.m_objStar->activeSelf());
}

TEST(Row, GetBigHpNeedsFourBlocksAndTheSecondLargest) {
    FieldWorld world;
    EnemyMove row;
    struct Case {
        std::vector<float> hp;
        float query;
        bool big;
    };
    const Case cases[] = {
        {{9.0f, 9.0f, 9.0f}, 9.0f, false},
        {{5.0f, 9.0f, 9.0f, 9.0f}, 9.0f, true},
        {{5.0f, 9.0f, 9.0f, 9.0f}, 5.0f, false},
        {{3.0f, 4.0f, 7.0f, 8.0f}, 7.0f, true},
        {{3.0f, 4.0f, 7.0f, 8.0f}, 6.9f, false},
    };
    for (const Case& c : cases) {
        row.m_listHP = c.hp;
        EXPECT_EQ(row.GetBigHp(c.query), c.big) << c.query;
    }
}

// The re-layout at the bottom: the draws in their order decide the definition, the star,
// the weakened cell, every block's points and sprite.
TEST(Row, RelayoutFollowsTheDrawsInOrder) {
    Started field;
    GameDataManager& data = field.world.data();
    data.m_iGameCount = 2;
    engine::Random expected = field.world.random();
    EnemyMove& row = *field.row;
    row.OnTriggerEnter2D(*field.world.Node("Game/Down").GetComponent<engine::BoxCollider2D>());

    const int pick = expected.RangeInclusive(0, 100);
    const std::size_t stateIndex = pick <= 90 ? 3u : static_cast<std::size_t>(expected.RangeInclusive(4, 6));
    const EnemyState& st = data.m_listEnemyState[stateIndex];
    const bool star = expected.RangeInclusive(1, 100) > 60;
    const int flag = st.col == 5 ? expected.RangeInclusive(1, 5) : expected.RangeInclusive(1, 4);
    std::vector<float> hps;
    std::vector<const engine::Sprite*> sprites;
    const float n = data.CountNumber();
    for (std::size_t i = 0; i < st.count.size(); ++i) {
        const int b = expected.RangeInclusive(3, 9);
        hps.push_back(static_cast<float>(b) + 2.0f * (static_cast<float>(b) + n) * 2.0f);
        int d = expected.RangeInclusive(0, 6);
        if (d == 4 || d == 6) d -= 1;
        sprites.push_back(data.m_spritesEnemy[static_cast<std::size_t>(d)]);
    }

    EXPECT_EQ(row.transform().localPosition().y, 2900.0f);
    EXPECT_EQ(row.m_bIsStar, star);
    EXPECT_EQ(row.m_iFlag, flag);
    EXPECT_EQ(row.m_iCol, 5);
    const std::vector<EnemyUnit*> blocks = Blocks(row);
    ASSERT_EQ(blocks.size(), st.count.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const int index = static_cast<int>((i + 1) % 5 == 0 ? 5 : (i + 1) % 5);
        EXPECT_EQ(blocks[i]->m_enemyAttribute.index, index);
        EXPECT_EQ(blocks[i]->m_enemyAttribute.HP, hps[i]);
        EXPECT_EQ(blocks[i]->m_enemyAttribute.id, st.count[i]);
        if (index == flag) {
            EXPECT_EQ(blocks[i]->m_image->sprite(), data.m_spritesEnemy[4]);
            EXPECT_LE(blocks[i]->m_fHp, std::max(2.0f, hps[i] * 0.2f));
        } else {
            EXPECT_EQ(blocks[i]->m_image->sprite(), sprites[i]);
            EXPECT_EQ(blocks[i]->m_fHp, hps[i]);
        }
    }
    std::sort(hps.begin(), hps.end());
    EXPECT_EQ(row.m_listHP, hps);
}

}  // namespace
}  // namespace blockshot::test
