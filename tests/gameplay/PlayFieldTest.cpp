#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FieldWorld.h"
#include "core/GameDataManager.h"
#include "gameplay/EnemyMove.h"
#include "gameplay/EnemyUnit.h"
#include "gameplay/UIGamePanel.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "pool/PoolKeys.h"
#include "pool/PoolManager.h"

namespace blockshot::test {
namespace {

TEST(PlayField, FirstLayoutIsThreeRowsOfDefinitionOne) {
    FieldWorld world;
    world.StartRun();
    GameDataManager& data = world.data();
    const float n = data.CountNumber();
    ASSERT_GT(n, 0.0f);
    const float rowHeights[] = {1400.0f, 2800.0f, 4200.0f};
    for (int b = 0; b < 3; ++b) {
        EnemyMove& row = world.Row(b);
        // One frame of falling at the run's start speed.
        EXPECT_NEAR(row.transform().localPosition().y, rowHeights[b] - 320.0f * 0.02f, 0.01f);
        const std::vector<EnemyUnit*> blocks = Blocks(row);
        ASSERT_EQ(blocks.size(), data.m_listEnemyState[1].count.size());
        for (EnemyUnit* block : blocks) {
            const float k = block->m_fHp / n;
            EXPECT_TRUE(k == 1.0f || k == 2.0f || k == 3.0f || k == 4.0f) << block->m_fHp;
            const engine::Sprite* sprite = block->m_enemyAttribute.sprite;
            EXPECT_TRUE(sprite == data.m_spritesEnemy[3] || sprite == data.m_spritesEnemy[4]);
            EXPECT_EQ(block->m_enemyAttribute.index, 0);
            // 1080 / 5 columns: the box is the block's width; the grid cell stays in design units.
            EXPECT_NEAR(block->m_boxCollider->size().x, 216.0f, 0.01f);
            EXPECT_NEAR(block->m_boxCollider->size().y, 216.0f, 0.01f);
        }
    }
}

TEST(PlayField, NarrowScreenShrinksTheStarAndTheBlocks) {
    FieldWorld world({800.0f, 1422.0f});
    world.StartRun();
    world.Step();
    for (EnemyUnit* block : Blocks(world.Row(0))) {
        EXPECT_EQ(block->m_objStar->transform().size(), (engine::Vector2{47.5f, 45.5f}));
        EXPECT_NEAR(block->m_boxCollider->size().x, 160.0f, 0.01f);
    }
}

TEST(PlayField, FallSpeedStepsAfterMoreThanFiveSeconds) {
    FieldWorld world;
    world.StartRun();
    GameDataManager& data = world.data();
    world.AdvanceSeconds(4.9f);
    EXPECT_EQ(data.m_fEnemyOrItemSpeed, 320.0f);
    EXPECT_EQ(data.m_iGameCount, 0);
    world.AdvanceSeconds(0.2f);
    EXPECT_EQ(data.m_fEnemyOrItemSpeed, 330.0f);
    EXPECT_EQ(data.m_iGameCount, 1);
}

TEST(PlayField, ScoreLabelOnlyGrows) {
    FieldWorld world;
    world.StartRun();
    GameDataManager& data = world.data();
    UIGamePanel& panel = world.panel();
    data.m_fCurScore = 40.0f;
    world.Step();
    EXPECT_EQ(panel.m_score->text(), "40");
    data.m_fCurScore = 35.0f;
    world.Step();
    EXPECT_EQ(panel.m_score->text(), "40");
}

TEST(PlayField, GetEnemyUnitListsEveryActiveBlockEachTime) {
    FieldWorld world;
    world.StartRun();
    GameDataManager& data = world.data();
    const std::size_t blocks = 3 * data.m_listEnemyState[1].count.size();
    UIGamePanel::GetEnemyUnit();
    UIGamePanel::GetEnemyUnit();
    EXPECT_EQ(data.m_listObjEnemy.size(), 2 * blocks);
}

// Positions and speeds on the field are field units, pixels of a field 1080 wide, times the
// width's share of it: every portrait size sees the same field, only larger or smaller. With
// no shooter in the way the rows fall through the bottom boundary and come back above the
// screen, keeping their spacing.
class RowsAtWidth : public ::testing::TestWithParam<float> {};

TEST_P(RowsAtWidth, StartFallAndJumpBackInFieldUnits) {
    const float width = GetParam();
    const float s = width / 1080.0f;
    FieldWorld world({width, width * 16.0f / 9.0f});
    world.StartRun();
    for (int b = 0; b < 3; ++b) {
        // One frame of falling at the run's start speed.
        EXPECT_NEAR(world.Row(b).transform().localPosition().y, ((b + 1) * 1400.0f - 320.0f * 0.02f) * s, 0.01f) << b;
    }
    world.Node("Game/Player").SetActive(false);
    EnemyMove& first = world.Row(0);
    float lowest = first.transform().localPosition().y;
    bool jumped = false;
    for (int frame = 0; frame < 60 * 9 && !jumped; ++frame) {
        const float before = first.transform().localPosition().y;
        world.Step();
        const float after = first.transform().localPosition().y;
        if (after > before) jumped = true;
        lowest = std::min(lowest, after);
    }
    ASSERT_TRUE(jumped);
    EXPECT_NEAR(lowest, -1300.0f * s, 12.0f * s);
    const float y0 = first.transform().localPosition().y;
    const float y1 = world.Row(1).transform().localPosition().y;
    const float y2 = world.Row(2).transform().localPosition().y;
    EXPECT_NEAR(y0, 2900.0f * s, 12.0f * s);
    EXPECT_NEAR(y0 - y2, 1400.0f * s, 12.0f * s);
    EXPECT_NEAR(y2 - y1, 1400.0f * s, 1.0f * s);
    // The old cells went back to the pool: the row holds just the new layout (four or five).
    const std::size_t cells = Blocks(first).size();
    EXPECT_TRUE(cells == 4 || cells == 5) << cells;
}

INSTANTIATE_TEST_SUITE_P(Widths, RowsAtWidth, ::testing::Values(1080.0f, 720.0f, 1620.0f, 2160.0f),
                         [](const auto& info) { return "W" + std::to_string(static_cast<int>(info.param)); });

}  // namespace
}  // namespace blockshot::test
