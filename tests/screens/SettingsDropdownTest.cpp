// The sound and vibration settings on the main screen's dropdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScreenGame.h"
#include "audio/AudioController.h"
#include "audio/DravikDropdown.h"
#include "core/GameDataManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

namespace blockshot::test {
namespace {

// The open list and its blocker are found below this same path.
constexpr const char* kControl = "UIMainPanel/Settings";

// No game is booted by the fixture itself: a test calls Boot or BootAt first, since the helpers
// dereference `game`. Item, Toggle and SpriteOf also need the list to be open, because they look
// its nodes up anew on each call.
class SettingsDropdown : public ::testing::Test {
protected:
    void Boot(bool voice, bool shake) {
        ScreenGameOptions options;
        // The settings come in through a save file, so the game takes them up while starting and
        // not as a change made during play.
        options.saveJson = nlohmann::json{{"m_bIsVoice", voice}, {"m_bIsShake", shake}}.dump();
        game = std::make_unique<ScreenGame>(options);
    }
    void BootAt(engine::Vector2 screen) {
        ScreenGameOptions options;
        options.screenSize = screen;
        game = std::make_unique<ScreenGame>(options);
    }
    DravikDropdown& control() { return *game->harness().Find(kControl)->GetComponent<DravikDropdown>(); }
    engine::GameObject& Item(int index) {
        // Child 0 of the content is skipped: item 0, the sound, is child 1 and item 1, the
        // vibration, is child 2.
        return *game->harness().Find(std::string(kControl) + "/Dropdown List/Viewport/Content")->child(index + 1);
    }
    engine::Toggle& Toggle(int index) { return *Item(index).GetComponent<engine::Toggle>(); }
    std::string SpriteOf(int index) {
        const engine::Sprite* sprite = Item(index).GetComponent<engine::Image>()->sprite();
        // An item without a sprite gives an empty name, which fails the comparison in the test
        // instead of crashing it.
        return sprite ? sprite->name() : "";
    }
    // Clicks still playing (the count is one more than that once the sound has been asked for).
    int clicks() { return std::max(0, AudioController::Instance()->countOf("button") - 1); }
    engine::AudioSource& music() { return *AudioController::Instance()->bgmSource(); }
    PlayerCache& player() { return game->data().m_playerData; }

    std::unique_ptr<ScreenGame> game;
};

struct OpeningCase {
    bool voice;
    bool shake;
    const char* soundSprite;
    const char* vibrationSprite;
};

class OpeningTheList : public SettingsDropdown, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningTheList, ShowsTheSettingsAsTheyAreAndChangesNothing) {
    const OpeningCase& c = GetParam();
    Boot(c.voice, c.shake);
    // The counts are taken after the boot, so whatever the start itself played or vibrated is left
    // out.
    const int vibrations = game->device().vibrationCount();
    const int before = clicks();
    const bool musicPlaying = music().isPlaying();
    game->Click(kControl);

    ASSERT_TRUE(control().isShown());
    EXPECT_EQ(Toggle(0).isOn(), c.voice);
    EXPECT_EQ(Toggle(1).isOn(), c.shake);
    EXPECT_EQ(SpriteOf(0), c.soundSprite);
    EXPECT_EQ(SpriteOf(1), c.vibrationSprite);
    EXPECT_EQ(clicks(), before + 1) << "one click for opening";
    // With sound off the click is still played and counted; it is the volume of 0 that makes it
    // silent.
    EXPECT_EQ(AudioController::Instance()->lastSource()->volume(), c.voice ? 1.0f : 0.0f);
    EXPECT_EQ(player().m_bIsVoice, c.voice);
    EXPECT_EQ(player().m_bIsShake, c.shake);
    EXPECT_EQ(game->device().vibrationCount(), vibrations);
    EXPECT_EQ(music().isPlaying(), musicPlaying);
    // One row, 140 apart.
    EXPECT_EQ(Item(0).transform().localPosition().x, 0.0f);
    EXPECT_EQ(Item(1).transform().localPosition().x, 140.0f);
    EXPECT_EQ(Item(0).transform().localPosition().y, -50.5f);
    EXPECT_EQ(Item(1).transform().localPosition().y, -50.5f);
}

// The four combinations of the two settings. The mixed rows matter most: there a toggle that
// showed the other one's setting would be caught.
INSTANTIATE_TEST_SUITE_P(Cases, OpeningTheList,
                         ::testing::Values(OpeningCase{true, true, "toggle_sound_on", "toggle_vibrate_on"},
                                           OpeningCase{false, true, "toggle_sound_off", "toggle_vibrate_on"},
                                           OpeningCase{true, false, "toggle_sound_on", "toggle_vibrate_off"},
                                           OpeningCase{false, false, "toggle_sound_off", "toggle_vibrate_off"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(SettingsDropdown, SoundOffPausesTheMusicAndMutesTheClicksAndBackOnPlaysIt) {
    Boot(true, true);
    // The music has to be playing first, or finding it paused later would prove nothing.
    ASSERT_TRUE(music().isPlaying());
    game->Click(kControl);

    game->ClickNode(Item(0));
    EXPECT_FALSE(player().m_bIsVoice);
    EXPECT_EQ(AudioController::m_fMainVolume, 0.0f);
    EXPECT_TRUE(music().isPaused());
    EXPECT_EQ(SpriteOf(0), "toggle_sound_off");
    EXPECT_EQ(AudioController::Instance()->lastSource()->volume(), 0.0f) << "switching sound off is silent";
    EXPECT_TRUE(control().isShown()) << "the list stays open";
    // The value is the index of the picked item and not its on or off state, so switching the
    // sound leaves it at 0.
    EXPECT_EQ(control().value(), 0);

    // Every click is muted now, the upgrade screen's included.
    game->Click("UIMainPanel/Settings/Blocker");
    EXPECT_FALSE(control().isShown());
    game->Click("UIMainPanel/Attribute");
    EXPECT_EQ(AudioController::Instance()->lastSource()->volume(), 0.0f);
    game->Click("UIAttributePanel/Panel/Close");

    game->Click(kControl);
    // Opened again, the list has to show the changed setting and not the one from the boot.
    EXPECT_FALSE(Toggle(0).isOn());
    game->ClickNode(Item(0));
    EXPECT_TRUE(player().m_bIsVoice);
    EXPECT_EQ(AudioController::m_fMainVolume, 1.0f);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(AudioController::Instance()->lastSource()->volume(), 1.0f) << "switching sound on clicks";
    EXPECT_EQ(SpriteOf(0), "toggle_sound_on");
}

TEST_F(SettingsDropdown, VibrationOnVibratesOnceAndOffDoesNot) {
    Boot(true, false);
    game->Click(kControl);
    const int vibrations = game->device().vibrationCount();
    // Taken once the list is open, so the opening click is already in the count and the two
    // switches below account for the whole + 2. Since clicks() sees just the clicks still playing,
    // a long wait between the presses would break that sum.
    const int before = clicks();

    game->ClickNode(Item(1));
    EXPECT_TRUE(player().m_bIsShake);
    EXPECT_EQ(game->device().vibrationCount(), vibrations + 1);
    EXPECT_EQ(SpriteOf(1), "toggle_vibrate_on");
    EXPECT_EQ(control().value(), 1) << "the vibration item is selected";
    EXPECT_TRUE(control().isShown());

    game->ClickNode(Item(1));
    EXPECT_FALSE(player().m_bIsShake);
    // Still one more than at the start: switching on added one vibration and switching off added
    // none.
    EXPECT_EQ(game->device().vibrationCount(), vibrations + 1);
    EXPECT_EQ(SpriteOf(1), "toggle_vibrate_off");
    EXPECT_EQ(clicks(), before + 2) << "each switch clicks";
}

// Both settings start on and end off, so a file still holding the values from the boot would fail
// the check.
TEST_F(SettingsDropdown, SettingsReachTheSaveFileAtTheNextSave) {
    Boot(true, true);
    game->Click(kControl);
    game->ClickNode(Item(0));
    game->ClickNode(Item(1));
    game->harness().scene().BroadcastFocus(false);  // the app loses focus: a save moment
    const nlohmann::json save = game->ReadSave();
    EXPECT_EQ(save.at("m_bIsVoice"), false);
    EXPECT_EQ(save.at("m_bIsShake"), false);
}

TEST_F(SettingsDropdown, AlwaysCallbackFiresAgainForTheSelectedItem) {
    Boot(true, true);
    control().AlwaysCallback = true;
    int fired = 0;
    control().onValueChanged.AddListener([&](int) { ++fired; });
    game->Click(kControl);
    // The item pressed next is already the selected one, so the value stays at 0 and the callback
    // comes from the flag and not from a change.
    ASSERT_EQ(control().value(), 0);
    game->ClickNode(Item(0));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(control().value(), 0);
}

// The row of toggles scales with the canvas as the item template does: on every screen the two
// toggles sit side by side without touching, inside the list's panel and the screen.
class ListAtScreenWidth : public SettingsDropdown, public ::testing::WithParamInterface<float> {};

TEST_P(ListAtScreenWidth, KeepsBothTogglesApartAndOnThePanel) {
    const float width = GetParam();
    // The height follows the width at 16:9, 1920 for 1080 and about 1333 for 750, so the cases
    // differ in scale and not in shape.
    BootAt({width, width * 16.0f / 9.0f});
    game->Click(kControl);
    ASSERT_TRUE(control().isShown());

    struct Box {
        float left, bottom, right, top;
    };
    // Corner 0 is the lower left and corner 2 the upper right, with y running up, so bottom is the
    // smaller number. This holds for nodes that are not rotated.
    auto box = [](const engine::GameObject& node) {
        engine::Vector2 c[4];
        node.transform().WorldCorners(c);
        return Box{c[0].x, c[0].y, c[2].x, c[2].y};
    };
    const Box panel = box(*game->harness().Find(std::string(kControl) + "/Dropdown List"));
    const Box sound = box(Item(0));
    const Box vibration = box(Item(1));
    // A strict comparison: toggles whose edges just touch fail as well.
    EXPECT_LT(sound.right, vibration.left) << "the toggles overlap";
    for (const Box& item : {sound, vibration}) {
        EXPECT_GE(item.left, panel.left);
        EXPECT_LE(item.right, panel.right);
        EXPECT_GE(item.bottom, panel.bottom);
        EXPECT_LE(item.top, panel.top);
    }
    EXPECT_GE(panel.left, 0.0f);
    EXPECT_LE(panel.right, width);
    // The gap between them is a fixed share of the screen's width.
    EXPECT_NEAR(Item(1).transform().localPosition().x - Item(0).transform().localPosition().x, 140.0f * width / 1080.0f,
                0.01f);
}

// The widths lie on both sides of 1080, where the toggles are 140 apart. At 1440 the expected
// distance is about 186.7, at 720 about 93.3 and at 540 it is 70.
INSTANTIATE_TEST_SUITE_P(Widths, ListAtScreenWidth, ::testing::Values(1080.0f, 1440.0f, 1284.0f, 750.0f, 720.0f, 540.0f),
                         [](const auto& info) { return "W" + std::to_string(static_cast<int>(info.param)); });

}  // namespace
}  // namespace blockshot::test
