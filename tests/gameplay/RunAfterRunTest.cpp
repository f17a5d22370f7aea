// Runs back to back on one field: whatever a run leaves behind (cells parked where the last
// row stood, blocks killed or left dead) must not reach the next run.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FieldWorld.h"
#include "ads/ADS.h"
#include "core/GameDataManager.h"
#include "gameplay/EnemyMove.h"
#include "gameplay/EnemyUnit.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "screens/UIPanelManager.h"

namespace blockshot::test {
namespace {

constexpr int kRuns = 6;

// The starting rows as a run should find them, one frame after the start.
void ExpectFreshRows(FieldWorld& world, int run) {
    GameDataManager& data = world.data();
    const EnemyState& first = data.m_listEnemyState.at(1);
    const float n = data.CountNumber();
    const float heights[] = {1400.0f, 2800.0f, 4200.0f};
    for (int b = 0; b < 3; ++b) {
        EnemyMove& row = world.Row(b);
        EXPECT_NEAR(row.transform().localPosition().y, heights[b] - 320.0f * 0.02f, 0.5f) << "run " << run << " row " << b;
        const std::vector<EnemyUnit*>& blocks = row.ActiveUnits();
        ASSERT_EQ(blocks.size(), first.count.size()) << "run " << run << " row " << b;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const EnemyUnit& block = *blocks[i];
            SCOPED_TRACE("run " + std::to_string(run) + " row " + std::to_string(b) + " block " + std::to_string(i));
            EXPECT_EQ(block.m_enemyAttribute.id, first.count[i]);
            EXPECT_EQ(block.m_enemyAttribute.index, 0);
            const float k = block.m_fHp / n;
            EXPECT_TRUE(k == 1.0f || k == 2.0f || k == 3.0f || k == 4.0f) << block.m_fHp;
            EXPECT_EQ(block.m_fTempHp, block.m_fHp);
            const engine::Sprite* sprite = block.m_image->sprite();
            EXPECT_TRUE(sprite == data.m_spritesEnemy[3] || sprite == data.m_spritesEnemy[4]);
            const bool live = first.count[i] != "0";
            EXPECT_EQ(block.m_boxCollider->enabled(), live);
            EXPECT_EQ(block.m_canvasGroup->alpha(), live ? 1.0f : 0.0f);
            EXPECT_TRUE(block.m_image->enabled());
            // In its row, not where its cell was last handed back.
            EXPECT_LT(std::fabs(block.transform().position().y - row.transform().position().y), 200.0f);
        }
    }
}

TEST(RunAfterRun, EveryRunStartsWithThreeFreshRowsAndALiveShooter) {
    FieldWorld world;
    GameDataManager& data = world.data();
    for (int run = 0; run < kRuns; ++run) {
        ADS::m_bIsRewardADSReady = false;
        world.StartRun();
        ASSERT_TRUE(data.m_bIsMovement) << "run " << run << " ended on its first frame";
        ASSERT_TRUE(world.Node("Game/Player").activeSelf()) << "run " << run;
        ExpectFreshRows(world, run);

        // Bullets that cannot hurt: the first row comes down onto the shooter where every run
        // starts, in the middle, so its cells are handed back right above the next start.
        data.m_iBulletAttack = 0;
        world.AdvanceSeconds(2.0f);
        ASSERT_TRUE(data.m_bIsMovement) << "run " << run << " ended with no block near the shooter";
        // Leave dead blocks behind, as a run does.
        for (int b = 0; b < 3; ++b) world.Row(b).ActiveUnits().front()->EnemyDeath(false);

        for (int frame = 0; frame < 60 * 10 && data.m_bIsMovement; ++frame) world.Step();
        ASSERT_FALSE(data.m_bIsMovement) << "run " << run << ": no block came down onto the shooter";
        world.AdvanceSeconds(1.0f);
        ASSERT_TRUE(UIPanelManager::Instance()->isShown(EUiId::ID_MainPanel)) << "run " << run << " was not banked";
    }
    EXPECT_EQ(data.m_iDeathCount, kRuns);
}

}  // namespace
}  // namespace blockshot::test
