/*
 * Boots the data manager over the small fixture tables or the shipped ones and checks what the
 * boot leaves behind: rows, derived combat figures, the first save, the Christmas counter and the
 * worn suits. Each test owns a GameDataFixture; Boot wakes a manager, and Restart destroys it and
 * boots another over the same data folder. Changes made in memory reach the next boot through Save
 * or a loss of focus, and references into a manager end with it, so they are taken anew after
 * Restart.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GameDataFixture.h"
#include "core/CombatFigures.h"
#include "core/Define.h"
#include "core/TableError.h"

using namespace blockshot;
using blockshot::test::GameDataFixture;

namespace {

// Searches the manager's own list and returns the first row of that name, so a flag set through
// the reference changes what the manager saves and wears.
SuitData& Suit(GameDataManager& m, const char* name) {
    for (SuitData& s : m.m_listSuitData) {
        if (s.name == name) return s;
    }
    // Throwing lets callers go straight on to a member without a null check; an exception that
    // leaves a test body fails the test with this text.
    throw std::runtime_error(std::string("no suit ") + name);
}

TEST(GameDataManagerBoot, LoadsTablesDerivesFiguresAndWritesTheFirstSave) {
    GameDataFixture game;
    GameDataManager& m = game.Boot();
    EXPECT_EQ(GameDataManager::Instance(), &m);
    ASSERT_EQ(m.m_listEnemyState.size(), 7u);
    EXPECT_EQ(m.m_listEnemyState[1].col, 4);
    // An empty place between two commas stays as an empty string, so later entries keep their
    // positions.
    EXPECT_EQ(m.m_listEnemyState[1].count, (std::vector<std::string>{"1", "0", "", "2"}));
    ASSERT_EQ(m.m_listAttributeData.size(), 4u);
    ASSERT_EQ(m.m_listSuitData.size(), 5u);
    // The data folder starts out fresh, so a file found here was written by this boot.
    EXPECT_TRUE(std::filesystem::exists(game.SaveFile())) << "a first start saves at once";
    EXPECT_FLOAT_EQ(m.m_fEnemyOrItemSpeed, 320.0f);
    EXPECT_TRUE(game.device.keepAwake());
    EXPECT_FALSE(m.m_bIsMovement);
    // The date line has to be the last thing the boot logs; a log call added after it would break
    // this check and the Christmas one.
    EXPECT_EQ(game.device.recentLog().back(), "6月15日");
}

TEST(GameDataManagerBoot, MissingOrBrokenTableStopsTheBootNamingIt) {
    // The tables are copied first because the test deletes one, and the fixture folder is shared
    // with the other tests.
    const auto assets = test::FreshFolder("assets");
    std::filesystem::copy(std::filesystem::path(BLOCKSHOT_TEST_FIXTURES) / "core", assets,
                          std::filesystem::copy_options::recursive);
    {
        std::filesystem::remove(assets / "Data" / "Suit.xml");
        GameDataFixture game(assets);
        try {
            game.Boot();
            // FAIL records the failure and returns from the test; it throws nothing, so the
            // handler below sees the loader's error alone.
            FAIL() << "boot went on without the suit table";
        } catch (const TableError& e) {
            EXPECT_STREQ(e.what(), "Data/Suit: table not found in the assets");
        }
    }
    // The inner braces end the fixture, and with it the resource store over this folder, before
    // the folder is deleted.
    std::filesystem::remove_all(assets);
}

TEST(GameDataManagerBoot, TheShippedTablesLoad) {
    GameDataFixture game(BLOCKSHOT_TEST_ASSETS);
    // Boot makes one sprite for each name in this list, so it must be emptied before Boot; the
    // checks here need table values and flags, not sprites.
    game.suitSprites.clear();
    GameDataManager& m = game.Boot();
    ASSERT_GE(m.m_listEnemyState.size(), 7u);
    for (std::size_t i : {1u, 3u, 4u, 5u, 6u}) {
        const EnemyState& row = m.m_listEnemyState[i];
        EXPECT_TRUE(row.col == 4 || row.col == 5) << "row " << i;
        // The fixture's screen is 900 wide, so a row of 5 needs cells of 180 and a row of 4 cells
        // of 225.
        EXPECT_FLOAT_EQ(row.width * static_cast<float>(row.col), 900.0f) << "row " << i << " fills the width";
    }
    EXPECT_EQ(m.m_iBulletAttack, 1);
    EXPECT_GT(m.m_fIntervalTime, 0.0f);
    for (const char* name : {"101", "201", "401", "402"}) EXPECT_TRUE(Suit(m, name).deblocking) << name;
    for (const char* name : {"101", "201"}) EXPECT_TRUE(Suit(m, name).dressing) << name;
}

TEST(InitAttribute, DerivesTheCombatFiguresInFloatArithmetic) {
    GameDataFixture game;
    GameDataManager& m = game.Boot();
    EXPECT_EQ(m.m_iBulletAttack, 3);   // 2 * 1.5
    // 5 * 0.2 is 1, times 0.01 and -3 is -0.03, so the wait falls from 0.2 to 0.17.
    EXPECT_FLOAT_EQ(m.m_fIntervalTime, 5 * 0.2f * 0.01f * -3.0f + 0.2f);
    EXPECT_FLOAT_EQ(m.m_iBulletCrit, 4 * 0.2f * 2.5f);
    EXPECT_FLOAT_EQ(m.CountNumber(), 12.0f);

    // The bullet speed is in field units, which the bullets scale with the width: one base for
    // every screen, the 1100 a 1080-wide field always had.
    for (const float width : {900.0f, 1080.0f, 800.0f, 2160.0f}) {
        game.device.SetScreenSize({width, width * 16.0f / 9.0f});
        // The figures are worked out when InitAttribute runs, so it runs again for each width; a
        // speed that depended on the screen would differ here.
        m.InitAttribute();
        // The bonus is 1100 * 0.3 = 330, which makes 1430 at every width.
        EXPECT_FLOAT_EQ(GameDataManager::m_fBulletSpeed, 1100.0f + 1100.0f * 5 * 0.01f * 6.0f) << width;
    }

    m.m_listAttributeData[0].levelCoefficient = 0.4f;  // 2 * 0.4 < 1
    m.m_listAttributeData[1].level = 34;              // 34 * 0.01 > 1/3
    m.InitAttribute();
    // 0.8 is cut to a whole 0, not rounded up to 1.
    EXPECT_EQ(m.m_iBulletAttack, 0);
    // 34 * 0.2 * 0.01 * -3 is -0.204, which takes the wait of 0.2 just below zero; it is not held
    // at a minimum.
    EXPECT_LE(m.m_fIntervalTime, 0.0f);
}

// The README's table of upgrades, level by level, against the shipped attribute table: attack
// adds a point of damage, speed takes a frame off the wait between shots (16.8 ms) and adds
// 16.8% of the base bullet speed (every frame from level 11), crit 50.2 on the roll (every hit
// from level 2), "more" no figure at all; no price grows by more than 35% a level, and every
// level counts towards the blocks' toughness.
TEST(InitAttribute, TheShippedUpgradesDoWhatThePlayersAreTold) {
    GameDataFixture game(BLOCKSHOT_TEST_ASSETS);
    game.suitSprites.clear();
    GameDataManager& m = game.Boot();
    // Hands out a reference into the manager's list, so a level set through it is the one
    // InitAttribute reads next.
    auto level = [&](const char* name) -> AttributeData& {
        for (AttributeData& a : m.m_listAttributeData) {
            if (a.name == name) return a;
        }
        throw std::runtime_error(std::string("no attribute ") + name);
    };
    struct Figures {
        int attack;
        float interval, speed, crit;
    };
    // Recomputes before reading, since a changed level alone moves no figure.
    auto figures = [&] {
        m.InitAttribute();
        return Figures{m.m_iBulletAttack, m.m_fIntervalTime, GameDataManager::m_fBulletSpeed, m.m_iBulletCrit};
    };
    const float base = CombatFigures::kBaseBulletSpeed;
    for (const char* name : {"attack", "speed", "more", "crit"}) {
        AttributeData& a = level(name);
        // The same step from 10 to 11 is measured for each attribute, and each figure must move
        // for its own attribute and stand still for the others.
        a.level = 10;
        const Figures before = figures();
        const float levelsBefore = m.CountNumber();
        ++a.level;
        const Figures after = figures();
        const std::string n = name;
        EXPECT_EQ(after.attack - before.attack, n == "attack" ? 1 : 0) << name;
        EXPECT_NEAR(after.interval - before.interval, n == "speed" ? -0.0168f : 0.0f, 1e-6f) << name;
        EXPECT_NEAR(after.speed - before.speed, n == "speed" ? 0.168f * base : 0.0f, 1e-2f) << name;
        EXPECT_NEAR(after.crit - before.crit, n == "crit" ? 50.2f : 0.0f, 1e-3f) << name;
        EXPECT_FLOAT_EQ(m.CountNumber(), levelsBefore + 1.0f) << name;
        EXPECT_GE(a.expendCoefficient, 0.0f) << name;
        EXPECT_LE(a.expendCoefficient, 0.35f) << name;
        // Back to 0, so the checks after the loop start with no leftover levels.
        a.level = 0;
    }
    level("speed").level = 10;
    // From a wait of 0.2 s, ten levels at 16.8 ms leave 0.032 s and eleven leave 0.0152 s, which
    // is under one frame of 0.0167 s.
    EXPECT_GT(figures().interval, 1.0f / 60.0f);
    level("speed").level = 11;
    EXPECT_LE(figures().interval, 1.0f / 60.0f);
    level("crit").level = 1;
    EXPECT_LT(CritChance(figures().crit), 1.0f);
    level("crit").level = 2;
    // Two levels give 100.4 on the roll, enough for a certain hit, where one level's 50.2 is not.
    EXPECT_EQ(CritChance(figures().crit), 1.0f);
}

struct DateCase {
    int month;
    int day;
    bool inWindow;
};

class ChristmasWindow : public ::testing::TestWithParam<DateCase> {};

TEST_P(ChristmasWindow, DecemberAndTheFirstTwoDaysOfJanuary) {
    const DateCase c = GetParam();
    GameDataFixture game;
    // The boot reads the date to decide on the window, so it has to be set before Boot.
    game.device.SetFixedDate(engine::Date{2024, c.month, c.day});
    GameDataManager& m = game.Boot();
    EXPECT_EQ(m.m_bIsChristmas, c.inWindow);
    EXPECT_EQ(m.m_playerData.m_bIsChristmas, c.inWindow);
    EXPECT_EQ(m.m_playerData.m_iChristmas, c.inWindow ? 1 : 0);
}

// The dates stand on both sides of each edge: 30 November and 1 December, 2 and 3 January, with
// the turn of the year between.
INSTANTIATE_TEST_SUITE_P(Dates, ChristmasWindow,
                         ::testing::Values(DateCase{11, 30, false}, DateCase{12, 1, true}, DateCase{12, 31, true},
                                           DateCase{1, 1, true}, DateCase{1, 2, true}, DateCase{1, 3, false}));

TEST(ChristmasCounter, FirstStartInTheWindowDressesTheChristmasSuitsOnce) {
    GameDataFixture game;
    game.device.SetFixedDate(engine::Date{2024, 12, 25});
    GameDataManager* m = &game.Boot();
    EXPECT_EQ(game.device.recentLog().back(), "12月25日");
    EXPECT_TRUE(Suit(*m, "401").dressing);
    EXPECT_FALSE(Suit(*m, "101").dressing);
    EXPECT_EQ(m->GetCurSuit(SuitType::equip).sprite->name(), "401");
    EXPECT_EQ(m->GetCurSuit(SuitType::weapon).sprite, nullptr) << "no Christmas bullet suit here: none worn";
    EXPECT_FLOAT_EQ(m->GetCurSuit(SuitType::weapon).vec.x, 0.0f);

    // The counter reaches the file with the next save; a start outside the window while it is
    // still 1 dresses the Christmas suits again.
    Suit(*m, "101").dressing = true;
    Suit(*m, "401").dressing = false;
    m->Save();
    game.device.SetFixedDate(engine::Date{2024, 3, 1});
    // Restart destroys the manager m pointed at, so m takes the new one before anything is read.
    m = &game.Restart();
    EXPECT_EQ(m->m_playerData.m_iChristmas, 1);
    EXPECT_TRUE(Suit(*m, "401").dressing);

    // Second start in the window: the counter goes to 2 and the player's choice stands.
    Suit(*m, "101").dressing = true;
    Suit(*m, "401").dressing = false;
    m->Save();
    game.device.SetFixedDate(engine::Date{2025, 1, 2});
    m = &game.Restart();
    EXPECT_EQ(m->m_playerData.m_iChristmas, 2);
    EXPECT_FALSE(Suit(*m, "401").dressing);
    EXPECT_TRUE(Suit(*m, "101").dressing);
    // The counter of 2 has to be in the file before the next start, or that start would read the
    // old 1 and count up to 2 again.
    m->Save();
    m = &game.Restart();
    EXPECT_EQ(m->m_playerData.m_iChristmas, 2) << "the counter stops at 2";
}

TEST(GetCurSuit, FirstWornSuitOfTheKindWithASprite) {
    GameDataFixture game;
    // 101 comes before 102 in the table, so leaving out its sprite shows whether the search passes
    // over a worn suit it cannot draw.
    game.suitSprites = {"201", "102"};  // no sprite for "101"
    GameDataManager& m = game.Boot();
    EXPECT_EQ(m.GetCurSuit(SuitType::equip).sprite, nullptr) << "101 is worn but has no sprite";
    Suit(m, "102").dressing = true;
    const SuitDeploy look = m.GetCurSuit(SuitType::equip);
    ASSERT_NE(look.sprite, nullptr);
    EXPECT_EQ(look.sprite->name(), "102");
    EXPECT_FLOAT_EQ(look.vec.x, 210.0f);
    EXPECT_FLOAT_EQ(look.vec.y, 250.0f);
    EXPECT_EQ(m.GetCurSuit(SuitType::weapon).sprite->name(), "201");
}

TEST(UpdateSuitData, ScoreSuitsFollowTheLifetimeTotalAndVideoSuitsTheTips) {
    GameDataFixture game;
    GameDataManager& m = game.Boot();
    m.m_playerData.m_fCumulativeScore = 499.0f;
    // 499 is one short of the 500 this suit asks for, so the progress moves and the lock stays.
    m.UpdateSuitData();
    EXPECT_FLOAT_EQ(Suit(m, "102").progress, 499.0f);
    EXPECT_FALSE(Suit(m, "102").deblocking);
    EXPECT_FLOAT_EQ(Suit(m, "203").progress, 0.0f) << "video suits do not follow the score";
    m.m_playerData.m_fCumulativeScore = 650.0f;
    m.UpdateSuitData();
    EXPECT_TRUE(Suit(m, "102").deblocking);
    m.m_playerData.m_fCumulativeScore = 900.0f;
    m.UpdateSuitData();
    EXPECT_FLOAT_EQ(Suit(m, "102").progress, 650.0f) << "an unlocked suit keeps the progress it unlocked with";

    m.UpdateSuitData(UnlockInfo{"203", nullptr, {}, UnlockType::advertising, 1.0f, 2.0f});
    EXPECT_FLOAT_EQ(Suit(m, "203").progress, 1.0f);
    EXPECT_FALSE(Suit(m, "203").deblocking);
    // Progress equal to the goal, 2 of 2, already unlocks.
    m.UpdateSuitData(UnlockInfo{"203", nullptr, {}, UnlockType::advertising, 2.0f, 2.0f});
    EXPECT_TRUE(Suit(m, "203").deblocking);
    m.UpdateSuitData(UnlockInfo{"102", nullptr, {}, UnlockType::score, 5.0f, 500.0f});
    EXPECT_FLOAT_EQ(Suit(m, "102").progress, 650.0f) << "only video progress comes from the tips";
}

TEST(SetVibrate, OnlyWhenVibrationIsOn) {
    GameDataFixture game;
    GameDataManager& m = game.Boot();
    m.SetVibrate();
    m.m_playerData.m_bIsShake = false;
    m.SetVibrate();
    // Two calls and one vibration: the call made with the setting off did not reach the device.
    EXPECT_EQ(game.device.vibrationCount(), 1);
}

TEST(GameDataManagerFocus, LosingFocusSaves) {
    GameDataFixture game;
    GameDataManager& m = game.Boot();
    m.m_playerData.m_fGrossScore = 77.0f;
    m.OnApplicationFocus(true);
    EXPECT_FLOAT_EQ(game.Restart().m_playerData.m_fGrossScore, 0.0f) << "gaining focus does not save";
    // The restart above destroyed m, so the manager now alive is fetched through Instance.
    GameDataManager& again = *GameDataManager::Instance();
    again.m_playerData.m_fGrossScore = 77.0f;
    again.OnApplicationFocus(false);
    EXPECT_FLOAT_EQ(game.Restart().m_playerData.m_fGrossScore, 77.0f);
}

}  // namespace
