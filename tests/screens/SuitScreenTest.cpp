// Wearing suits, the page toggles, the Christmas suits and the hand-over to the unlock tips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenGame.h"
#include "core/GameDataManager.h"
#include "core/SuitData.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"

namespace blockshot::test {
namespace {

// The reference is into the game's own list, so a test that sets a field changes the running game.
// An unknown name throws and ends the test.
SuitData& Suit(GameDataManager& data, std::string_view name) {
    for (SuitData& suit : data.m_listSuitData) {
        if (suit.name == name) return suit;
    }
    throw std::runtime_error("no suit " + std::string(name));
}

// Marker "1" is the worn mark and "2" the lock. The marker's own switch is read, not that of its
// parents, so the answer does not depend on whether the cell's page is in front. A marker that is
// not found counts as not shown.
bool MarkerShown(ScreenGame& game, std::string_view suit, const char* marker) {
    engine::GameObject* node = game.SuitCell(suit).Find(std::string("Btn/") + marker);
    return node && node->activeSelf();
}

class SuitScreen : public ::testing::Test {
protected:
    void Open() {
        game.Click("UIMainPanel/Suit");
        game.Step(2);  // the cells are built on the screen's first frame and start on theirs
        ASSERT_TRUE(game.IsActive("UISuitPanel"));
    }
    // The two pages are told apart by their alpha: 1 for the page in front and 0 for the other.
    float PageAlpha(const char* page) {
        return game.harness().Find(std::string("UISuitPanel/Panel/") + page)->GetComponent<engine::CanvasGroup>()->alpha();
    }

    ScreenGame game;
};

TEST_F(SuitScreen, WearingABulletSuitTakesTheMarkOffTheOtherBulletSuitsOnly) {
    GameDataManager& data = game.data();
    // With 102 and 202 unlocked, each kind has a second suit that could be worn. 102 is never
    // tapped and has to stay off throughout.
    Suit(data, "102").deblocking = true;
    Suit(data, "202").deblocking = true;
    Open();
    EXPECT_TRUE(MarkerShown(game, "101", "1"));
    EXPECT_TRUE(MarkerShown(game, "201", "1"));
    EXPECT_FALSE(MarkerShown(game, "202", "1"));
    // Unlocked but not worn, 202 shows neither marker.
    EXPECT_FALSE(MarkerShown(game, "202", "2"));
    EXPECT_TRUE(MarkerShown(game, "203", "2")) << "a locked suit shows the lock";

    // A press goes to a place on the screen, so the bullet page has to be in front before a bullet
    // suit is tapped.
    game.Click("UISuitPanel/Panel/Paging/Weapon");
    EXPECT_EQ(PageAlpha("Scroll2"), 1.0f);
    EXPECT_EQ(PageAlpha("Scroll1"), 0.0f);
    game.ClickSuit("202");
    EXPECT_TRUE(Suit(data, "202").dressing);
    EXPECT_FALSE(Suit(data, "201").dressing);
    EXPECT_TRUE(MarkerShown(game, "202", "1"));
    EXPECT_FALSE(MarkerShown(game, "201", "1"));
    EXPECT_TRUE(Suit(data, "101").dressing) << "shooter suits are left alone";
    EXPECT_FALSE(Suit(data, "102").dressing);
    EXPECT_TRUE(MarkerShown(game, "101", "1"));

    // Tapping the worn suit again changes nothing.
    game.ClickSuit("202");
    EXPECT_TRUE(Suit(data, "202").dressing);
    EXPECT_FALSE(Suit(data, "201").dressing);

    game.Click("UISuitPanel/Panel/Close");
    EXPECT_FALSE(game.IsActive("UISuitPanel"));
    // Read back from the file, so this checks what closing the screen saved and not just what is
    // in memory. Both the new suit and the one taken off have to be there.
    const nlohmann::json save = game.ReadSave();
    EXPECT_EQ(ScreenGame::SavedEntry(save, "m_listPlayerSuit", "202").at("dressing"), true);
    EXPECT_EQ(ScreenGame::SavedEntry(save, "m_listPlayerSuit", "201").at("dressing"), false);
    EXPECT_EQ(ScreenGame::SavedEntry(save, "m_listPlayerSuit", "101").at("dressing"), true);

    // Left on the bullet page, the screen opens on the shooter page again.
    game.Click("UIMainPanel/Suit");
    EXPECT_EQ(PageAlpha("Scroll1"), 1.0f);
    EXPECT_EQ(PageAlpha("Scroll2"), 0.0f);
}

TEST_F(SuitScreen, CellsAreSizedToTheScreenWidth) {
    Suit(game.data(), "102").deblocking = true;
    Open();
    engine::GameObject& cell = game.SuitCell("101");
    EXPECT_FLOAT_EQ(cell.transform().size().x, 264.0f);
    EXPECT_FLOAT_EQ(cell.transform().size().y, 336.0f);
    // Shooter icons at 0.7 of the suit's size, bullet icons at 0.9 (101 is 200 x 240, 201 is 60 x 100).
    engine::Vector2 icon = cell.Find("icon")->transform().size();
    // 200 x 240 gives 168 x 201.6 here, and the bullet icon's 60 x 100 gives 64.8 x 108 below.
    EXPECT_FLOAT_EQ(icon.x, 200.0f * 1.2f * 0.7f);
    EXPECT_FLOAT_EQ(icon.y, 240.0f * 1.2f * 0.7f);
    icon = game.SuitCell("201").Find("icon")->transform().size();
    EXPECT_FLOAT_EQ(icon.x, 60.0f * 1.2f * 0.9f);
    EXPECT_FLOAT_EQ(icon.y, 100.0f * 1.2f * 0.9f);
}

// A suit whose sprite is missing shows an empty icon, in its cell and on the unlock tips, and
// still opens the tips.
TEST_F(SuitScreen, ASuitWithoutASpriteShowsAnEmptyIcon) {
    std::vector<const engine::Sprite*>& sprites = game.data().m_spritesSuit;
    // Taken out before the screen is opened, so the cells are built without it. The suit's own
    // entry stays in the data, which is why there is still a cell to find.
    std::erase_if(sprites, [](const engine::Sprite* sprite) { return sprite->name() == "103"; });
    Open();
    engine::GameObject& icon = *game.SuitCell("103").Find("icon");
    // DrawsNothing is also true for an empty rect, so the icon must have a real size for the next
    // check to mean anything.
    ASSERT_GT(icon.transform().size().x, 10.0f);
    EXPECT_TRUE(game.DrawsNothing(icon)) << "the cell's icon is a box";
    // The counter-check: the same comparison has to notice an icon that is drawn.
    EXPECT_FALSE(game.DrawsNothing(*game.SuitCell("101").Find("icon"))) << "a suit with a sprite still shows it";

    game.ClickSuit("103");
    ASSERT_TRUE(game.IsActive("UITipsPanel"));
    EXPECT_EQ(game.Text("UITipsPanel/Panel/Caption"), "Watch ads");
    engine::GameObject& tipsIcon = *game.harness().Find("UITipsPanel/Panel/Icon/icon");
    ASSERT_GT(tipsIcon.transform().size().x, 10.0f);
    EXPECT_TRUE(game.DrawsNothing(tipsIcon)) << "the tips icon is a box";
}

// One start of the game: the date it happens on, whether the save already records a Christmas
// start, and whether the Christmas suits should then be listed.
struct ChristmasCase {
    const char* what;
    engine::Date date;
    bool startedAtChristmasBefore;
    bool shown;
};

class ChristmasSuits : public ::testing::TestWithParam<ChristmasCase> {};

TEST_P(ChristmasSuits, AreListedOnlyAfterAChristmasStart) {
    ScreenGameOptions options;
    options.date = GetParam().date;
    // Without an earlier Christmas start no save is written, and the date alone decides.
    if (GetParam().startedAtChristmasBefore) options.saveJson = R"({"m_bIsChristmas": true, "m_iChristmas": 1})";
    ScreenGame game(options);
    game.Click("UIMainPanel/Suit");
    game.Step(2);
    for (const char* name : {"401", "402"}) {
        // The cell is found through the screen's list of units even while it is hidden, so a suit
        // that is not listed reads as inactive and not as missing.
        EXPECT_EQ(game.SuitCell(name).activeSelf(), GetParam().shown) << GetParam().what << ": " << name;
    }
    // An ordinary suit is listed in each case, which shows that the list as a whole was not
    // hidden.
    EXPECT_TRUE(game.SuitCell("106").activeSelf());
}

// The last case starts in June, so it is the save and not the date that brings the suits in.
INSTANTIATE_TEST_SUITE_P(Cases, ChristmasSuits,
                         ::testing::Values(ChristmasCase{"summer, never at Christmas", {2024, 6, 15}, false, false},
                                           ChristmasCase{"Christmas Eve", {2024, 12, 24}, false, true},
                                           ChristmasCase{"summer after a Christmas start", {2025, 6, 15}, true, true}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace blockshot::test
