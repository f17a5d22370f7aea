// What a hit, a star row and a death look like: flashes, number pops, the crit's own look,
// the field's shake; pickups in their ring and cracks only on the weakened block.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FeelGame.h"
#include "core/GameDataManager.h"
#include "feedback/BlockFeedback.h"
#include "feedback/ScreenShake.h"
#include "gameplay/EnemyMove.h"
#include "gameplay/EnemyUnit.h"
#include "gameplay/ItemUnit.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "pool/PoolKeys.h"
#include "pool/PoolManager.h"

namespace blockshot::test {
namespace {

struct StillField {
    FeelGame game;
    StillField() {
        game.StartRun();
        game.data().m_bIsMovement = false;  // hits come only from the test
        game.Step();
    }
};

// 0 when no flash shows, else its step, 1 (faintest) to 4; the block's picture agrees: lit
// while it flashes, the more the brighter the step.
int FlashStep(EnemyUnit& block) {
    const BlockFeedback& feedback = *block.GetComponent<BlockFeedback>();
    const float light = block.m_image->light().a;
    EXPECT_EQ(light > 0.0f, feedback.flashStep() > 0);
    if (feedback.flashStep() > 0) {
        EXPECT_NEAR(light, feedback.flashStep() * 0.225f + (feedback.flashIsGold() ? 0.05f : 0.0f), 0.01f);
    }
    return feedback.flashStep();
}
engine::Color Light(EnemyUnit& block) { return block.m_image->light(); }
float LabelScale(EnemyUnit& block) { return block.m_text->transform().localScale().x; }

TEST(HitLook, APlainHitFlashesWhiteAndPopsTheNumberThenSettles) {
    StillField field;
    field.game.data().m_iBulletCrit = 0.0f;
    field.game.data().m_iBulletAttack = 1;
    EnemyUnit& block = field.game.SomeBlock();
    block.m_fHp = block.m_fTempHp = 50.0f;
    field.game.Hit(block);
    const int peak = FlashStep(block);
    EXPECT_GE(peak, 3);
    EXPECT_FALSE(block.GetComponent<BlockFeedback>()->flashIsGold()) << "white";
    EXPECT_EQ(Light(block).b, 1.0f) << "white light";
    EXPECT_GT(LabelScale(block), 1.2f);
    EXPECT_FALSE(block.gameObject().Find("Crit")->activeSelf()) << "no crit look for a plain hit";
    field.game.Step(3);
    EXPECT_GT(FlashStep(block), 0);
    EXPECT_LT(FlashStep(block), peak) << "fading";
    field.game.Step(20);
    EXPECT_EQ(FlashStep(block), 0);
    EXPECT_EQ(LabelScale(block), 1.0f);
}

TEST(HitLook, ACriticalHitFlashesGoldPopsHarderAndRaisesCrit) {
    StillField field;
    field.game.data().m_iBulletCrit = 200.0f;  // every hit
    field.game.data().m_iBulletAttack = 1;
    EnemyUnit& block = field.game.SomeBlock();
    block.m_fHp = block.m_fTempHp = 50.0f;
    field.game.Hit(block);
    ASSERT_TRUE(block.m_bIsCrit);
    EXPECT_EQ(FlashStep(block), 4) << "brighter";
    EXPECT_LT(Light(block).b, 0.5f) << "gold, not white";
    EXPECT_EQ(Light(block).r, 1.0f);
    EXPECT_GT(LabelScale(block), 1.5f) << "a bigger pop than a plain hit's";
    engine::GameObject& crit = *block.gameObject().Find("Crit");
    ASSERT_TRUE(crit.activeSelf());
    EXPECT_EQ(crit.GetComponent<engine::Text>()->text(), "CRIT!");
    const float startY = crit.transform().position().y;
    field.game.Step(10);
    EXPECT_GT(crit.transform().position().y, startY) << "it rises";
    field.game.Step(30);
    EXPECT_FALSE(crit.activeSelf());
    EXPECT_EQ(LabelScale(block), 1.0f);
}

// Each size a popping number is shown at is a rendering of it, made anew at every hit (the
// number has changed): a pop steps down from its peak through a few sizes, not one per frame.
TEST(HitLook, APopShowsTheNumberAtAFewSizesFromItsPeakDown) {
    struct Case {
        float crit;
        std::size_t sizes;  // the peak's and the number's own included
    };
    for (const Case c : {Case{0.0f, 3}, Case{200.0f, 4}}) {
        SCOPED_TRACE(c.crit > 0.0f ? "a critical hit" : "a plain hit");
        StillField field;
        field.game.data().m_iBulletCrit = c.crit;
        field.game.data().m_iBulletAttack = 1;
        EnemyUnit& block = field.game.SomeBlock();
        block.m_fHp = block.m_fTempHp = 50.0f;
        field.game.Hit(block);
        std::vector<float> shown{LabelScale(block)};
        for (int frame = 0; frame < 30; ++frame) {
            field.game.Step();
            if (LabelScale(block) != shown.back()) shown.push_back(LabelScale(block));
        }
        EXPECT_EQ(shown.size(), c.sizes);
        EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend())) << "only ever shrinking";
        EXPECT_EQ(shown.back(), 1.0f);
    }
}

// The shake moves only the field's picture: the ship, the rows and their bodies stay where
// the rules put them, so a shaken run plays exactly as a still one.
TEST(ScreenShakeLook, AStarRowClearShakesTheFieldsPictureOnlyAndSettles) {
    StillField field;
    FeelGame& game = field.game;
    engine::GameObject& gameNode = game.Node("UIGamePanel/Game");
    ScreenShake& shake = *gameNode.GetComponent<ScreenShake>();
    EnemyUnit& block = game.SomeBlock();
    block.m_enemyAttribute.star = true;
    block.m_fHp = 1.0f;
    game.data().m_iBulletAttack = 5;
    const engine::Vector3 shipAt = game.Node("UIGamePanel/Game/Player").transform().position();
    const engine::Vector3 fieldAt = gameNode.transform().position();
    game.Hit(block);
    EXPECT_TRUE(shake.shaking());
    bool moved = false;
    for (int frame = 0; frame < 10; ++frame) {
        game.Step();
        moved = moved || gameNode.transform().drawOffset() != engine::Vector2{};
        EXPECT_EQ(gameNode.transform().position(), fieldAt);
        EXPECT_EQ(game.Node("UIGamePanel/Game/Player").transform().position(), shipAt);
    }
    EXPECT_TRUE(moved);
    game.Step(40);
    EXPECT_FALSE(shake.shaking());
    EXPECT_EQ(gameNode.transform().drawOffset(), (engine::Vector2{}));
}

TEST(ScreenShakeLook, TheShipsDeathShakesTheFieldAndAHiddenFieldComesBackStill) {
    FeelGame game;
    game.DieWithScore(10.0f);
    engine::GameObject& gameNode = game.Node("UIGamePanel/Game");
    EXPECT_TRUE(gameNode.GetComponent<ScreenShake>()->shaking());
    game.Step();
    if (game.harness().IsActive("UIEndPanel")) game.harness().Click("UIEndPanel/Panel/Main");
    game.harness().AdvanceSeconds(1.0f);  // the run closes meanwhile: the field is hidden
    ASSERT_FALSE(gameNode.activeInHierarchy());
    game.StartRun();
    EXPECT_EQ(gameNode.transform().drawOffset(), (engine::Vector2{}));
}

// The field swings thirty times a second and each swing is shown at its reach, held for two
// frames at 60 Hz: a frame drawn mid-swing would show the field near rest and cost a redraw
// of all of it under the end card.
TEST(ScreenShakeLook, TheDeathShakeShowsEachSwingAtItsReachForTwoFrames) {
    FeelGame game;
    game.DieWithScore(10.0f);
    engine::GameObject& gameNode = game.Node("UIGamePanel/Game");
    const ScreenShake& shake = *gameNode.GetComponent<ScreenShake>();
    std::vector<engine::Vector2> shown{gameNode.transform().drawOffset()};
    while (shake.shaking() && shown.size() < 60) {
        game.Step();
        shown.push_back(gameNode.transform().drawOffset());
    }
    EXPECT_FALSE(shake.shaking());
    EXPECT_EQ(shown.back(), (engine::Vector2{})) << "it comes to rest";
    EXPECT_NE(shown.front(), (engine::Vector2{})) << "the frame of the death already shakes";
    EXPECT_LE(shown.size(), 30u) << "about the shake's 0.45 s";
    float reach = 0.0f;
    for (std::size_t frame = 0; frame < shown.size(); ++frame) {
        reach = std::max(reach, shown[frame].Length());
        if (frame % 2 == 1) {
            EXPECT_EQ(shown[frame], shown[frame - 1]) << "frame " << frame << " holds the swing";
        }
    }
    EXPECT_GT(reach, 0.8f * 26.0f) << "its first swing reaches nearly its full strength";
}

struct PickupCase {
    const char* sprite;
    ItemType type;
    engine::Vector2 size;
};

class PickupRing : public ::testing::TestWithParam<PickupCase> {};

TEST_P(PickupRing, EveryPickupFallsInARoundRingAroundIt) {
    StillField field;
    FeelGame& game = field.game;
    engine::GameObject* item = game.data().scene().services().resources ? PoolManager::Instacne()->GetGameObject(PoolKeys::Item, game.data().m_pfbItem) : nullptr;
    ASSERT_NE(item, nullptr);
    item->SetParent(&game.Node("UIGamePanel/Game/Enemy"), true);
    ItemUnit& unit = *item->GetComponent<ItemUnit>();
    unit.m_itemDeploy = {GetParam().sprite, GetParam().type, game.scene().services().resources->LoadSprite(GetParam().sprite), GetParam().size};
    game.Step(2);
    const engine::Image& image = *item->GetComponent<engine::Image>();
    ASSERT_NE(image.overlay(), nullptr);
    EXPECT_EQ(image.overlay(), game.scene().services().resources->LoadSprite("pickup_ring"));
    const engine::Vector2 pickup = item->transform().size();
    const engine::Vector2 frame = image.overlaySize();
    EXPECT_EQ(frame.x, frame.y) << "round";
    EXPECT_GT(frame.x, std::max(pickup.x, pickup.y) * 1.2f) << "around the pickup, not over it";
}

INSTANTIATE_TEST_SUITE_P(Kinds, PickupRing,
                         ::testing::Values(PickupCase{"attack", ItemType::buff, {128.0f, 128.0f}},
                                           PickupCase{"101", ItemType::equip, {200.0f, 240.0f}}));

// Only the block a row marks weakened wears cracks; the opening rows draw the same sprite for
// full-strength blocks, and those stay whole.
TEST(WeakenedLook, CracksOnlyOnTheBlockThatIsWeakened) {
    StillField field;
    FeelGame& game = field.game;
    std::vector<EnemyUnit*> blocks;
    game.scene().FindObjectsOfType<EnemyUnit>(blocks);
    int weakSprites = 0;
    for (EnemyUnit* block : blocks) {
        if (!block->gameObject().activeInHierarchy()) continue;
        EXPECT_EQ(block->m_enemyAttribute.index, 0);
        EXPECT_FALSE(block->GetComponent<BlockFeedback>()->cracked()) << "an opening block is never weak";
        if (block->m_image->sprite() == game.data().m_spritesEnemy.at(4)) ++weakSprites;
    }
    EXPECT_GT(weakSprites, 0) << "the opening rows do draw the weakened sprite";

    EnemyMove& row = *game.Node("UIGamePanel/Game/Enemy/0").GetComponent<EnemyMove>();
    int weakLayouts = 0;
    for (int layout = 0; layout < 6; ++layout) {
        row.SetLayout();
        game.Step();
        blocks.clear();
        row.gameObject().GetComponentsInChildren<EnemyUnit>(blocks);
        int cracked = 0;
        for (EnemyUnit* block : blocks) {
            const bool weak = row.m_iFlag != 0 && block->m_enemyAttribute.index == row.m_iFlag;
            EXPECT_EQ(block->GetComponent<BlockFeedback>()->cracked(), weak) << "cell " << block->m_enemyAttribute.index;
            cracked += weak ? 1 : 0;
        }
        weakLayouts += cracked > 0 ? 1 : 0;
    }
    EXPECT_GT(weakLayouts, 0);
}

}  // namespace
}  // namespace blockshot::test
