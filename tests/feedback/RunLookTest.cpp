// How a run reads: the score on its plate clear of every block's number, the records and the
// first-run hint kept in settings.json, the power-ups' timers, the end screen's view of the
// ship's death.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "FeelGame.h"
#include "ads/ADS.h"
#include "challenge/BoardClient.h"
#include "challenge/ChallengeScreens.h"
#include "core/GameDataManager.h"
#include "feedback/RunHud.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/BulletMove.h"
#include "gameplay/EnemyUnit.h"
#include "gameplay/PlayerMove.h"
#include "platform/ads/LocalRewardedVideoService.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/FakeBoardTransport.h"
#include "support/FileText.h"

namespace blockshot::test {
namespace {

struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Holds(const Box& o) const { return x0 <= o.x0 && o.x1 <= x1 && y0 <= o.y0 && o.y1 <= y1; }
};

Box BoxOf(const engine::GameObject& node) {
    engine::Vector2 c[4];
    node.transform().WorldCorners(c);
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

std::size_t SiblingIndex(const engine::GameObject& node) {
    const engine::GameObject& parent = *node.parent();
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        if (parent.child(i) == &node) return i;
    }
    return parent.childCount();
}

struct FieldCase {
    engine::Vector2 screen;
    std::uint32_t seed;
};

class ScoreOnItsPlate : public ::testing::TestWithParam<FieldCase> {};

// Every frame of whole autoplayed runs: no visible part of a block's number ever lies in the
// score's or the best's box. The plate is opaque and drawn over the field, so what of a number
// is under it cannot show.
TEST_P(ScoreOnItsPlate, NoBlockNumberEverMeetsTheScoreOrTheBest) {
    FeelGame game({GetParam().screen, GetParam().seed, ""});
    game.StartRun();
    engine::GameObject& plate = game.Node("UIGamePanel/Hud");
    engine::GameObject& score = game.Node("UIGamePanel/Score");
    engine::GameObject& best = game.Node("UIGamePanel/Hud/Best");
    ASSERT_GT(SiblingIndex(plate), SiblingIndex(game.Node("UIGamePanel/Game"))) << "the plate is drawn over the field";
    ASSERT_LT(SiblingIndex(plate), SiblingIndex(score)) << "and under the score";
    ASSERT_EQ(plate.GetComponent<engine::Image>()->color().a, 1.0f) << "nothing shows through it";
    const Box plateBox = BoxOf(plate);
    ASSERT_TRUE(plateBox.Holds(BoxOf(score)));
    ASSERT_TRUE(plateBox.Holds(BoxOf(best)));

    AutoPlayer player(game.scene());
    std::vector<EnemyUnit*> blocks;
    int framesChecked = 0;
    int runs = 0;
    bool wasMoving = false;
    for (int frame = 0; frame < 60 * 120 && runs < 2; ++frame) {
        player.Act(game.harness().engine().events());
        game.Step();
        const bool moving = game.data().m_bIsMovement;
        if (wasMoving && !moving) ++runs;
        wasMoving = moving;
        if (!moving) continue;
        ++framesChecked;
        const Box scoreBox = BoxOf(score);
        const Box bestBox = BoxOf(best);
        blocks.clear();
        game.scene().FindObjectsOfType<EnemyUnit>(blocks);
        for (const EnemyUnit* block : blocks) {
            if (!block->m_text->enabled() || block->m_canvasGroup->alpha() <= 0.0f) continue;
            Box label = BoxOf(block->m_text->gameObject());
            label.y1 = std::min(label.y1, plateBox.y0);  // what shows below the plate
            if (label.y1 <= label.y0) continue;
            ASSERT_FALSE(label.Overlaps(scoreBox)) << "frame " << frame << ": \"" << block->m_text->text() << "\" over the score";
            ASSERT_FALSE(label.Overlaps(bestBox)) << "frame " << frame << ": \"" << block->m_text->text() << "\" over the best";
        }
    }
    EXPECT_EQ(runs, 2);
    EXPECT_GT(framesChecked, 600);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScoreOnItsPlate,
                         ::testing::Values(FieldCase{{1080.0f, 1920.0f}, 7}, FieldCase{{720.0f, 1280.0f}, 3}));

TEST(RunRecords, TheBestStandsBesideTheScoreAndGivesWayToNewBestOncePassed) {
    FeelGame game({{1080.0f, 1920.0f}, 7, R"({"bestScore": 500, "lastScore": 120})"});
    game.StartRun();
    game.data().m_fCurScore = 300.0f;
    game.Step();
    EXPECT_EQ(game.harness().Text("UIGamePanel/Hud/BestCaption"), "BEST");
    EXPECT_EQ(game.harness().Text("UIGamePanel/Hud/Best"), "500");
    game.data().m_fCurScore = 640.0f;
    game.Step();
    EXPECT_EQ(game.harness().Text("UIGamePanel/Hud/BestCaption"), "NEW");
    EXPECT_EQ(game.harness().Text("UIGamePanel/Hud/Best"), "BEST");
    // The next run is behind the record again.
    game.data().m_iBulletAttack = 0;
    for (int frame = 0; frame < 60 * 8 && game.data().m_bIsMovement; ++frame) game.Step();
    ASSERT_TRUE(game.harness().IsActive("UIEndPanel"));
    game.harness().Click("UIEndPanel/Panel/Main");
    game.Step();
    game.StartRun();
    game.data().m_fCurScore = 10.0f;
    game.Step();
    EXPECT_EQ(game.harness().Text("UIGamePanel/Hud/BestCaption"), "BEST");
    EXPECT_EQ(game.harness().Text("UIGamePanel/Hud/Best"), "640");
}

// A run that beats the best says so on the end screen and then on the main screen; the
// record goes to settings.json and the save keeps only its own members.
TEST(RunRecords, ANewBestShowsOnTheEndAndMainScreensAndLivesInTheSettingsFile) {
    FeelGame game({{1080.0f, 1920.0f}, 7, R"({"bestScore": 500})"});
    game.harness().engine().ads().LoadNow();
    game.Step();
    game.DieWithScore(420.0f);
    game.Step();
    ASSERT_TRUE(game.harness().IsActive("UIEndPanel"));
    EXPECT_FALSE(game.harness().IsActive("UIEndPanel/Panel/NewBest")) << "420 does not beat 500";
    game.harness().Click("UIEndPanel/Panel/Main");
    game.Step();
    EXPECT_FALSE(game.harness().IsActive("UIMainPanel/NewBest"));
    EXPECT_EQ(game.harness().Text("UIMainPanel/Scores"), "BEST 500     LAST 420");

    game.harness().engine().ads().LoadNow();
    game.Step();
    game.DieWithScore(700.0f);
    game.Step();
    game.Step();  // a second death is never offered the end screen: the run closes by itself
    if (game.harness().IsActive("UIEndPanel")) {
        EXPECT_TRUE(game.harness().IsActive("UIEndPanel/Panel/NewBest"));
        game.harness().Click("UIEndPanel/Panel/Main");
    }
    game.harness().AdvanceSeconds(1.0f);
    ASSERT_TRUE(game.harness().IsActive("UIMainPanel"));
    EXPECT_TRUE(game.harness().IsActive("UIMainPanel/NewBest"));
    EXPECT_EQ(game.harness().Text("UIMainPanel/Scores"), "BEST 700     LAST 700");
    EXPECT_EQ(game.Settings().at("bestScore").get<float>(), 700.0f);
    const nlohmann::json save = game.Save();
    for (const char* member : {"bestScore", "lastScore", "hintShown"}) EXPECT_FALSE(save.contains(member)) << member;

    game.StartRun();
    EXPECT_FALSE(game.harness().IsActive("UIMainPanel/NewBest")) << "put away when the next run starts";
}

// A fresh save has no best: the first run is never a "NEW BEST" (there was nothing to beat),
// the plate shows the score alone, and the menu shows no zero records before that run.
TEST(RunRecords, AFirstRunHasNoBestToBeatAndAFreshMenuNoRecords) {
    FeelGame game({{1080.0f, 1920.0f}, 7, ""});
    game.harness().engine().ads().LoadNow();
    game.Step();
    EXPECT_EQ(game.harness().Text("UIMainPanel/Scores"), "");
    game.StartRun();
    game.data().m_fCurScore = 300.0f;
    game.Step();
    EXPECT_FALSE(game.harness().IsActive("UIGamePanel/Hud/Best"));
    EXPECT_FALSE(game.harness().IsActive("UIGamePanel/Hud/BestCaption"));
    game.data().m_iBulletAttack = 0;
    game.data().m_fCurScore = 420.0f;
    for (int frame = 0; frame < 60 * 8 && game.data().m_bIsMovement; ++frame) game.Step();
    game.Step();
    ASSERT_TRUE(game.harness().IsActive("UIEndPanel"));
    EXPECT_FALSE(game.harness().IsActive("UIEndPanel/Panel/NewBest"));
    game.harness().Click("UIEndPanel/Panel/Main");
    game.harness().AdvanceSeconds(1.0f);
    ASSERT_TRUE(game.harness().IsActive("UIMainPanel"));
    EXPECT_FALSE(game.harness().IsActive("UIMainPanel/NewBest"));
    EXPECT_EQ(game.harness().Text("UIMainPanel/Scores"), "BEST 420     LAST 420");

    // The second run has the first one's best to show and beat.
    game.StartRun();
    game.data().m_fCurScore = 300.0f;
    game.Step();
    EXPECT_TRUE(game.harness().IsActive("UIGamePanel/Hud/Best"));
    EXPECT_EQ(game.harness().Text("UIGamePanel/Hud/BestCaption"), "BEST");
    EXPECT_EQ(game.harness().Text("UIGamePanel/Hud/Best"), "420");
    game.data().m_fCurScore = 450.0f;
    game.Step();
    EXPECT_EQ(game.harness().Text("UIGamePanel/Hud/BestCaption") + " " + game.harness().Text("UIGamePanel/Hud/Best"), "NEW BEST");
}

// The badge sits on the end card between GAME OVER and the score's caption, touching neither.
TEST(RunRecords, TheEndScreenSaysNewBestForARunAboveTheBest) {
    for (const engine::Vector2 screen : {engine::Vector2{1080.0f, 1920.0f}, engine::Vector2{720.0f, 1280.0f}}) {
        SCOPED_TRACE(static_cast<int>(screen.x));
        FeelGame game({screen, 7, R"({"bestScore": 500})"});
        game.harness().engine().ads().LoadNow();
        game.Step();
        game.DieWithScore(520.0f);
        game.Step();
        ASSERT_TRUE(game.harness().IsActive("UIEndPanel"));
        ASSERT_TRUE(game.harness().IsActive("UIEndPanel/Panel/NewBest"));
        const Box badge = BoxOf(game.Node("UIEndPanel/Panel/NewBest"));
        EXPECT_TRUE(BoxOf(game.Node("UIEndPanel/Panel")).Holds(badge));
        EXPECT_FALSE(badge.Overlaps(BoxOf(game.Node("UIEndPanel/Panel/Title"))));
        EXPECT_FALSE(badge.Overlaps(BoxOf(game.Node("UIEndPanel/Panel/ScoreLabel"))));
    }
}

// The main screen's NEW BEST after a record run stands clear of the buttons, the scores and,
// where a board is set, the day's board that takes the space under the logo.
TEST(RunRecords, TheMainScreensNewBestStandsClearOfTheButtonsAndTheBoard) {
    struct Case {
        engine::Vector2 screen;
        bool withBoard;
    };
    for (const Case c : {Case{{1080.0f, 1920.0f}, true}, Case{{720.0f, 1280.0f}, true}, Case{{720.0f, 1280.0f}, false}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.screen.x)) + (c.withBoard ? " with a board" : " without"));
        BoardClient board(std::make_unique<FakeBoardTransport>());
        FeelGame game({c.screen, 7, R"({"bestScore": 500})", c.withBoard ? &board : nullptr});
        game.harness().engine().ads().LoadNow();
        game.Step();
        game.DieWithScore(700.0f);
        game.Step(2);
        if (game.harness().IsActive("UIEndPanel")) game.harness().Click("UIEndPanel/Panel/Main");
        game.harness().AdvanceSeconds(1.0f);
        ASSERT_TRUE(game.harness().IsActive("UIMainPanel/NewBest"));
        const Box badge = BoxOf(game.Node("UIMainPanel/NewBest"));
        std::vector<const char*> others = {"UIMainPanel/Game", "UIMainPanel/Suit", "UIMainPanel/Attribute", "UIMainPanel/Scores"};
        if (c.withBoard) others.push_back("UIMainPanel/Board");
        for (const char* other : others) EXPECT_FALSE(badge.Overlaps(BoxOf(game.Node(other)))) << other;
    }
}

TEST(MoveHint, ShowsInTheFirstRunUntilTheShipMovesThenNeverAgain) {
    FeelGame game;
    game.StartRun();
    game.Step(2);
    const engine::Text& hint = *game.Node("UIGamePanel/Hint").GetComponent<engine::Text>();
    EXPECT_TRUE(hint.enabled());
    EXPECT_EQ(hint.text(), "DRAG TO MOVE");
    game.Step(120);
    EXPECT_TRUE(hint.enabled()) << "until the player moves";
    game.harness().Drag("UIGamePanel/Game/Touch", 120.0f);
    game.Step();
    EXPECT_FALSE(hint.enabled());
    EXPECT_TRUE(game.Settings().at("hintShown").get<bool>());

    FeelGame again({{1080.0f, 1920.0f}, 7, game.Settings().dump()});
    again.StartRun();
    again.Step(30);
    EXPECT_FALSE(again.Node("UIGamePanel/Hint").GetComponent<engine::Text>()->enabled()) << "never again";
}

TEST(PowerUpTimers, EachActivePowerUpAndSuitShowsABarThatDrainsOverTwelveSeconds) {
    FeelGame game;
    game.StartRun();
    game.data().m_bIsMovement = false;  // a still field: nothing ends the run meanwhile
    PlayerMove& ship = game.ship();
    const RunHud& hud = *game.Node("UIGamePanel/Hud").GetComponent<RunHud>();
    const float now = game.scene().clock().time();
    ship.m_bIsAddAttack = true;
    ship.m_addAttackTime = now;
    ship.m_bIsSuitWeapon = true;
    ship.m_fSuitWeaponTime = now;
    BulletMove::m_suitDeploy.sprite = game.scene().services().resources->LoadSprite("201");  // a worn shot suit
    game.Step();
    ASSERT_NE(hud.ActiveSlot(0), nullptr);
    ASSERT_NE(hud.ActiveSlot(4), nullptr);
    EXPECT_EQ(hud.ActiveSlot(1), nullptr);
    EXPECT_NEAR(hud.SlotFill(0), 1.0f, 0.01f);
    EXPECT_LT(hud.ActiveSlot(4)->transform().position().x, game.scene().screenSize().x) << "inside the screen";
    EXPECT_NE(hud.ActiveSlot(0)->transform().position().x, hud.ActiveSlot(4)->transform().position().x) << "side by side";
    // The shot suit's sprite is tall and narrow; its icon keeps that shape inside the slot.
    ASSERT_NE(BulletMove::m_suitDeploy.sprite, nullptr);
    const engine::Sprite& suit = *BulletMove::m_suitDeploy.sprite;
    const engine::Vector2 icon = hud.ActiveSlot(4)->Find("Icon")->transform().size();
    const engine::Vector2 square = hud.ActiveSlot(0)->Find("Icon")->transform().size();
    ASSERT_NE(suit.width(), suit.height());
    EXPECT_NEAR(icon.x / icon.y, static_cast<float>(suit.width()) / static_cast<float>(suit.height()), 0.01f);
    EXPECT_LE(std::max(icon.x, icon.y), std::max(square.x, square.y) + 0.01f) << "no bigger than the slot";

    game.harness().AdvanceSeconds(6.0f);
    EXPECT_NEAR(hud.SlotFill(0), 0.5f, 0.02f);
    game.harness().AdvanceSeconds(6.2f);
    EXPECT_EQ(hud.ActiveSlot(0), nullptr) << "gone with the power-up";
    EXPECT_EQ(hud.ActiveSlot(4), nullptr);
}

// At a death offered the end screen, the ship's explosion stays in view: the panel leaves its
// place free and the dim over it lets most of its light through.
TEST(DeathLook, TheEndScreenLeavesTheShipsExplosionInView) {
    FeelGame game;
    game.harness().engine().ads().LoadNow();
    game.Step();
    game.DieWithScore(90.0f);
    ASSERT_TRUE(game.harness().IsActive("UIEndPanel"));
    std::vector<engine::GameObject*> effects = game.data().m_listObjExcellent;
    auto death = std::find_if(effects.begin(), effects.end(), [](engine::GameObject* o) { return o->CompareTag("PlayerDeath") && o->activeSelf(); });
    ASSERT_NE(death, effects.end());
    const Box explosion = BoxOf(**death);
    EXPECT_FALSE(BoxOf(game.Node("UIEndPanel/Panel")).Overlaps(explosion));

    const std::filesystem::path with = rendertest::TempPng("death-with-end");
    const std::filesystem::path without = rendertest::TempPng("death-without-end");
    game.Screenshot(with);
    game.Node("UIEndPanel").SetActive(false);
    game.Screenshot(without);
    game.Node("UIEndPanel").SetActive(true);
    const rendertest::Png a(with);
    const rendertest::Png b(without);
    std::filesystem::remove(with);
    std::filesystem::remove(without);
    ASSERT_TRUE(a.ok() && b.ok());
    double lit = 0.0, bare = 0.0;
    const int height = a.height();
    for (int y = static_cast<int>(explosion.y0); y < static_cast<int>(explosion.y1); y += 4) {
        for (int x = static_cast<int>(explosion.x0); x < static_cast<int>(explosion.x1); x += 4) {
            const rendertest::Rgb p = a.At(x, height - 1 - y);
            const rendertest::Rgb q = b.At(x, height - 1 - y);
            lit += p.r + p.g + p.b;
            bare += q.r + q.g + q.b;
        }
    }
    ASSERT_GT(bare, 0.0);
    EXPECT_GT(lit / bare, 0.45) << "the dim lets the explosion through";
}

// On every portrait shape, from a 3:4 tablet to a tall phone, the whole end card (GAME OVER
// included) lies on the screen between the score plate and the ship's explosion.
TEST(DeathLook, TheEndCardFitsBetweenThePlateAndTheExplosionOnEveryScreen) {
    for (const engine::Vector2 screen : {engine::Vector2{1080.0f, 1920.0f}, engine::Vector2{720.0f, 1280.0f}, engine::Vector2{1170.0f, 2532.0f},
                                         engine::Vector2{1536.0f, 2048.0f}, engine::Vector2{768.0f, 1024.0f}, engine::Vector2{1200.0f, 1700.0f}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
        FeelGame game({screen, 7, R"({"bestScore": 50})"});
        game.harness().engine().ads().LoadNow();
        game.Step();
        game.DieWithScore(90.0f);
        ASSERT_TRUE(game.harness().IsActive("UIEndPanel"));
        ASSERT_TRUE(game.harness().IsActive("UIEndPanel/Panel/NewBest"));
        const Box card = BoxOf(game.Node("UIEndPanel/Panel"));
        EXPECT_TRUE((Box{0.0f, 0.0f, screen.x, screen.y}.Holds(card)));
        EXPECT_LE(card.y1, BoxOf(game.Node("UIGamePanel/Hud")).y0) << "clear of the score plate";
        for (const char* part : {"Title", "NewBest", "ScoreLabel", "Score", "AD", "Main"}) {
            EXPECT_TRUE(card.Holds(BoxOf(game.Node(std::string("UIEndPanel/Panel/") + part)))) << part;
        }
        std::vector<engine::GameObject*> effects = game.data().m_listObjExcellent;
        auto death = std::find_if(effects.begin(), effects.end(), [](engine::GameObject* o) { return o->CompareTag("PlayerDeath") && o->activeSelf(); });
        ASSERT_NE(death, effects.end());
        EXPECT_FALSE(card.Overlaps(BoxOf(**death))) << "the explosion stays in view";
    }
}


// What `beneath` draws does not show through what is over it: the screen is the same with it
// as without it (one encoder: the same pixels make the same file).
void ExpectCoveredWhole(FeelGame& game, const char* beneath) {
    ASSERT_TRUE(game.harness().IsActive(beneath));
    const std::filesystem::path folder = game.harness().dataDir();
    game.Screenshot(folder / "covered.png");
    game.Node(beneath).SetActive(false);
    game.Step();
    game.Screenshot(folder / "alone.png");
    EXPECT_EQ(ReadFileText(folder / "covered.png"), ReadFileText(folder / "alone.png")) << beneath << " shows through";
}

TEST(CoverLook, ADailyTrysEndCardHidesTheEndScreenBeneathIt) {
    FeelGame game({{1080.0f, 1920.0f}, 7, R"({"bestScore": 500})"});
    game.harness().engine().ads().LoadNow();
    game.Step();
    game.DieWithScore(420.0f);
    game.Step();
    ChallengeScreens::EndActions actions;
    actions.again = [] {};
    actions.main = [] {};
    ChallengeScreens::ShowEnd(game.scene(), {2026, 12, 26}, 420.0, 900.0, actions);
    game.Step();
    ExpectCoveredWhole(game, "UIEndPanel");
}

// The settings list drops over the desktop's VOLUME, under SETTINGS.
TEST(CoverLook, TheOpenSettingsListHidesTheButtonBeneathIt) {
    FeelGame game({{1170.0f, 2532.0f}, 7, "", nullptr, FeelControls::Desktop});
    game.Step();
    game.harness().Click("UIMainPanel/Settings");
    game.Step();
    ASSERT_TRUE(game.harness().IsActive("UIMainPanel/Settings/Dropdown List"));
    ExpectCoveredWhole(game, "UIMainPanel/Volume");
}

}  // namespace
}  // namespace blockshot::test
