// The desktop shell in the real game: keys and controller buttons reach the game as input
// events and do what the game's own buttons and drag do; pause stops game time.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BuildSettings.h"
#include "GameComponents.h"
#include "GameIdentity.h"
#include "ResetClassWideState.h"
#include "ads/ADS.h"
#include "challenge/BoardClient.h"
#include "challenge/BoardPanel.h"
#include "challenge/ChallengeScreens.h"
#include "challenge/MenuName.h"
#include "challenge/NameCheck.h"
#include "challenge/NameEntry.h"
#include "core/GameDataManager.h"
#include "desktop/DesktopControls.h"
#include "desktop/DesktopShell.h"
#include "desktop/PauseOverlay.h"
#include "desktop/DesktopSettings.h"
#include "gameplay/EnemyMove.h"
#include "gameplay/PlayerMove.h"
#include "core/SuitData.h"
#include "screens/SuitUnit.h"
#include "screens/UIMainPanel.h"
#include "screens/UIPanelManager.h"
#include "screens/UISuitPanel.h"
#include "persistence/JsonSaver.h"
#include "platform/audio/AudioSystem.h"
#include "persistence/PlayerCache.h"
#include "platform/ads/LocalRewardedVideoService.h"
#include "platform/app/SdlApp.h"
#include "platform/app/render/HeadlessCanvas.h"
#include "platform/app/render/Renderer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/render/RenderTestSupport.h"
#include "support/FileText.h"
#include "support/FileText.h"
#include "support/FakeBoardTransport.h"
#include "support/SceneHarness.h"

namespace blockshot {
namespace {

// An arrow from the focused control and where it should land, keys and the pad's d-pad alike.
struct ArrowStep {
    // The flag beside it decides which: SDL numbers keys and pad buttons separately, so the same
    // value could mean either.
    int key;  // an SDL key, or a pad button when `pad`
    bool pad;
    const char* lands;
};

// Runs the whole game without a window: the harness owns engine and scene, and the desktop shell
// sits on top. Input is posted to the engine's queue and takes effect when a frame runs, so the
// helpers post and then step; a test that posts straight to the queue has to step itself. Focus,
// pause and settings are read from the shell, game figures from the data manager.
class DesktopGame : public testing::Test {
protected:
    // The order matters: static state left by an earlier test goes first, the shell is made on the
    // engine before the main scene loads, and it is attached afterwards, when the menu it adds to
    // exists. The last step gives the newly attached parts a frame before a test looks at them.
    void SetUp() override {
        ResetClassWideState();
        HarnessOptions options;
        options.registerComponents = RegisterGameComponents;
        harness = std::make_unique<SceneHarness>(std::move(options));
        shell = std::make_unique<DesktopShell>(harness->engine(), harness->dataDir());
        harness->engine().LoadMainScene();
        shell->AttachRecords("DRAG TO MOVE");
        shell->Attach();
        harness->Step();
    }
    void TearDown() override {
        harness.reset();
        // Cleared again once the scene is gone, so pointers to its objects held in static members
        // do not reach the next test.
        ResetClassWideState();
    }

    void Post(const engine::InputEvent& event) {
        harness->engine().events().Post(event);
        harness->Step();
    }
    // Press and release each get a frame of their own, so a tap costs two frames of game time
    // unless the game is paused.
    void Tap(int key) {
        Post(engine::InputEvent::Key(key, true));
        Post(engine::InputEvent::Key(key, false));
    }
    // The press goes in with the first of the frames and the release takes one more, so a hold of
    // 30 runs 31 frames; the checks on distance allow for that.
    void Hold(int key, int frames) {
        harness->engine().events().Post(engine::InputEvent::Key(key, true));
        harness->Step(frames);
        Post(engine::InputEvent::Key(key, false));
    }
    void StartRun() {
        harness->Click("UIMainPanel/Game");
        harness->Step();
    }
    // A run (this one, or a new one from the menu) that dies with `score` while a video is
    // ready, so the end screen offers it.
    void DieWithVideoReady(float score, bool newRun = true) {
        // The video has to be ready before the ship dies, because that is when the end screen is
        // chosen.
        harness->engine().ads().LoadNow();
        harness->Step();
        if (newRun) StartRun();
        data().m_iBulletAttack = 0;  // nothing breaks: the first row comes down onto the ship
        data().m_fCurScore = score;
        // The loop ends as soon as the run stops; the limit of 480 frames, eight seconds, keeps a
        // ship that does not die from hanging the test.
        for (int frame = 0; frame < 60 * 8 && data().m_bIsMovement; ++frame) harness->Step();
        harness->Step();
    }
    // Clicks a suit by its name in the table. The buttons of the cells share one object name, so a
    // path cannot tell them apart; the cell is found through its data and clicked at its place on
    // the screen.
    void ClickSuit(std::string_view name) {
        auto* suits = dynamic_cast<UISuitPanel*>(UIPanelManager::Instance()->getUI(EUiId::ID_SuitPanel));
        // An ASSERT in a helper leaves the helper alone: the failure is recorded, but the calling
        // test goes on.
        ASSERT_NE(suits, nullptr);
        for (SuitUnit* unit : suits->suitUnits()) {
            if (unit->m_suitData->name != name) continue;
            engine::Vector2 corners[4];
            unit->gameObject().Find("Btn")->transform().WorldCorners(corners);
            // Corners 0 and 2 lie diagonally opposite, so their mean is the middle of the button.
            const engine::Vector2 centre = (corners[0] + corners[2]) * 0.5f;
            harness->engine().events().PostPointer({engine::PointerKind::Down, centre, 0});
            harness->engine().events().PostPointer({engine::PointerKind::Up, centre, 0});
            harness->Step();
            return;
        }
        ADD_FAILURE() << "no suit " << name;
    }
    // Returns the manager's own row, so a test can set its progress as well as read it.
    SuitData& Suit(std::string_view name) {
        for (SuitData& suit : data().m_listSuitData) {
            if (suit.name == name) return suit;
        }
        throw std::runtime_error("no suit " + std::string(name));
    }
    // Tabs from the current focus until the first control met comes round again, and returns the
    // names in the order visited. Focus ends on that first control, which callers build on.
    std::vector<std::string> TabRound() {
        std::vector<std::string> names;
        Tap(SDLK_TAB);
        const engine::Selectable* first = shell->controls()->FocusedControl();
        // The limit of 40 ends the round if the first control does not come back; no focus at all
        // gives an empty list.
        while (first && names.size() < 40) {
            names.push_back(FocusedName());
            Tap(SDLK_TAB);
            // Compares the controls, not their names, because several controls can share a name,
            // as the suit cells do.
            if (shell->controls()->FocusedControl() == first) break;
        }
        return names;
    }
    std::string FocusedName() {
        engine::Selectable* control = shell->controls()->FocusedControl();
        return control ? control->gameObject().name() : "(nothing)";
    }
    // Each arrow in turn, from wherever the last one landed.
    void Walk(const std::vector<ArrowStep>& steps) {
        for (const ArrowStep& step : steps) {
            // Noted before the step, so a failure can say where the arrow set out from. A wrong
            // landing does not stop the walk, so the first failure reported is the one to look at.
            const std::string from = FocusedName();
            if (step.pad) {
                Post(engine::InputEvent::Button(step.key, true));
                Post(engine::InputEvent::Button(step.key, false));
            } else {
                Tap(step.key);
            }
            EXPECT_EQ(FocusedName(), step.lands) << "from " << from;
        }
    }
    // The focused control in a suit cell is its button, and the SuitUnit sits on the parent.
    // Controls elsewhere, and no focus, give null.
    static SuitUnit* CellOf(engine::Selectable* control) {
        engine::GameObject* unit = control ? control->gameObject().parent() : nullptr;
        return unit ? unit->GetComponent<SuitUnit>() : nullptr;
    }
    // The position is the middle of the ship, so at the screen's edge it stops half a ship's width
    // short.
    float ShipX() { return harness->Find("Game/Player")->transform().position().x; }
    float ShipHalfWidth() { return harness->Find("Game/Player")->transform().size().x * 0.5f; }
    bool Paused() { return harness->IsActive("PauseOverlay"); }
    GameDataManager& data() { return *GameDataManager::Instance(); }
    engine::Scene& scene() { return harness->scene(); }

    std::unique_ptr<SceneHarness> harness;
    std::unique_ptr<DesktopShell> shell;
};

TEST_F(DesktopGame, ArrowsAndLettersMoveTheShipAtASteadySpeedAndTheScreenEdgeHolds) {
    StartRun();
    const float start = ShipX();
    Hold(SDLK_RIGHT, 30);  // half a second
    const float perSecond = DesktopControls::kShipSpeed;
    // 30 frames are half a second, so half the speed per second is expected; the tolerance is the
    // way covered in two frames.
    EXPECT_NEAR(ShipX() - start, perSecond * 0.5f, perSecond / 30.0f);
    Hold(SDLK_a, 30);
    // Equal holds in both directions must cancel out, within the same tolerance.
    EXPECT_NEAR(ShipX(), start, perSecond / 30.0f) << "A goes left as fast as Right went right";

    Hold(SDLK_d, 120);  // far more than the screen is wide
    EXPECT_NEAR(ShipX(), scene().screenSize().x - ShipHalfWidth(), 0.01f) << "kept inside the screen, as a drag is";
    // Held for longer than the way right, since the ship now has to cross the whole screen.
    Hold(SDLK_LEFT, 180);
    EXPECT_NEAR(ShipX(), ShipHalfWidth(), 0.01f);
}

TEST_F(DesktopGame, AWallBesideTheShipStopsTheKeysAsItStopsAFinger) {
    StartRun();
    const float start = ShipX();
    // A wall piece just right of the ship, within its probe: the ship may still go left.
    engine::GameObject& wall = scene().CreateObject("Wall");
    wall.SetLayer(8);
    // The middle of the wall lies half a probe length from the ship's middle and at its height, so
    // a probe sent to the right meets it.
    wall.transform().SetPosition({start + PlayerMove::kWallProbeLength * 0.5f, harness->Find("Game/Player")->transform().position().y, 0.0f});
    wall.transform().SetSize({10.0f, 400.0f});
    wall.AddComponent<engine::BoxCollider2D>().SetSize({10.0f, 400.0f});
    // Lets the scene take the new collider in before a key asks for movement.
    harness->Step(2);

    Hold(SDLK_RIGHT, 30);
    // Exact equality: the ship may not creep towards the wall by even a fraction over the 30
    // frames.
    EXPECT_FLOAT_EQ(ShipX(), start) << "the wall on the right holds";
    Hold(SDLK_LEFT, 10);
    EXPECT_LT(ShipX(), start);
}

TEST_F(DesktopGame, ControllerDpadAndStickMoveTheShipToo) {
    StartRun();
    const float start = ShipX();
    harness->engine().events().Post(engine::InputEvent::Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true));
    // The button is posted once and stays down for ten frames: steering follows the held state,
    // not repeated events.
    harness->Step(10);
    Post(engine::InputEvent::Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false));
    const float afterPad = ShipX();
    EXPECT_GT(afterPad, start);
    Post(engine::InputEvent::Axis(SDL_CONTROLLER_AXIS_LEFTX, -0.9f));
    harness->Step(10);
    Post(engine::InputEvent::Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.3f));  // easing off, not yet at rest
    const float afterStick = ShipX();
    EXPECT_LT(afterStick, afterPad);
    harness->Step(5);
    // The stick now reads 0.3 to the other side, yet the ship still drifts left: the direction
    // taken at -0.9 holds until the stick is close to the middle, as it is at 0.05 below.
    EXPECT_LT(ShipX(), afterStick) << "0.3 is not yet back in the middle";
    Post(engine::InputEvent::Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.05f));
    const float atRest = ShipX();
    harness->Step(10);
    // The position was read after the frame that handled 0.05, so from then on it must not change
    // at all.
    EXPECT_EQ(ShipX(), atRest);
}

TEST_F(DesktopGame, EscClosesWhatIsOnTopAndOnTheMainScreenAsksToQuit) {
    struct Case {
        const char* open;   // the button that opens it
        const char* shown;  // what Esc must close
    };
    // Both panels are opened from the main screen in turn, so each case also relies on the one
    // before having come back to it.
    for (const Case& c : {Case{"UIMainPanel/Suit", "UISuitPanel"}, Case{"UIMainPanel/Attribute", "UIAttributePanel"}}) {
        harness->Click(c.open);
        ASSERT_TRUE(harness->IsActive(c.shown)) << c.shown;
        Tap(SDLK_ESCAPE);
        EXPECT_FALSE(harness->IsActive(c.shown)) << c.shown;
        EXPECT_TRUE(harness->IsActive("UIMainPanel"));
        EXPECT_FALSE(harness->IsActive("QuitDialog")) << "one Esc, one step back";
    }

    harness->Click("UIMainPanel/Settings");
    auto* settings = harness->Find("UIMainPanel/Settings")->GetComponent<engine::Dropdown>();
    ASSERT_TRUE(settings->isShown());
    // The press alone does it; no release is posted. It has to close the list and stop there,
    // without going on to the quit question.
    Post(engine::InputEvent::Button(SDL_CONTROLLER_BUTTON_B, true));  // B is Esc on a pad
    EXPECT_FALSE(settings->isShown());
    EXPECT_FALSE(harness->IsActive("QuitDialog"));

    Tap(SDLK_ESCAPE);
    ASSERT_TRUE(harness->IsActive("QuitDialog"));
    // In the dialog Esc means no, so the same key opens and closes it and no quit is asked for.
    Tap(SDLK_ESCAPE);
    EXPECT_FALSE(harness->IsActive("QuitDialog"));
    EXPECT_FALSE(shell->quitRequested());

    Tap(SDLK_ESCAPE);
    Tap(SDLK_RETURN);  // the dialog's main button is Quit
    // Quitting is a request the shell keeps for the program's main loop to read, which is why the
    // test can go on after it.
    EXPECT_TRUE(shell->quitRequested());
}

// The name card over everything, as SUBMIT opens it: letters from the keyboard and the pad go
// into the name, never to the keys' commands; Return/A is OK and Esc/B is CANCEL, whatever lies
// beneath.
TEST_F(DesktopGame, TheNameCardTakesLettersFromKeysAndPadAndItsKeysAreOkAndCancel) {
    std::vector<std::string> chosen;
    int cancelled = 0;
    // The card reports through two callbacks, one with the name on OK and one on cancel; both
    // write into locals, so the test can count the calls.
    NameEntry& entry = NameEntry::Build(
        scene(), [&](const std::string& name) { chosen.push_back(name); }, [&] { ++cancelled; });
    const auto open = [&] {
        entry.Open("");
        // Names the object on top and its two buttons: the keys for press and back go to Ok and
        // Cancel instead of the screen beneath.
        shell->SetTopCard({&entry.gameObject(), "Ok", "Cancel"});
        // While text is being taken, letters bound to commands have to stay letters; the A and M
        // taps below check that.
        shell->SetTakingText(true);
        harness->Step();
    };
    open();
    Post(engine::InputEvent::Text(" Zo"));  // the Space that pressed SUBMIT is not the name's
    Tap(SDLK_a);                             // typing, not "point left" (which lands on CANCEL)
    Tap(SDLK_m);                             // typing, not "sound off"
    EXPECT_EQ(FocusedName(), "(nothing)");
    EXPECT_TRUE(data().m_playerData.m_bIsVoice);
    // After Zo, X adds a small a, Y turns it into b and then c, X adds another letter and the left
    // shoulder erases it again, which leaves Zoc.
    for (int button : {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_X,
                       SDL_CONTROLLER_BUTTON_LEFTSHOULDER}) {
        Post(engine::InputEvent::Button(button, true));
        Post(engine::InputEvent::Button(button, false));
    }
    EXPECT_EQ(entry.name(), "Zoc") << "after a small letter the pad goes on in small letters";
    // Takes off the c, and the accented letter comes as one text event of two bytes.
    Tap(SDLK_BACKSPACE);
    Post(engine::InputEvent::Text("ë"));
    Tap(SDLK_RETURN);
    EXPECT_EQ(chosen, std::vector<std::string>{"Zoë"});
    EXPECT_FALSE(entry.open());

    // A name the board would refuse is not taken: the card says why and stays.
    open();
    // The name is still empty, so OK is refused and the callback is not called.
    Tap(SDLK_RETURN);
    EXPECT_TRUE(entry.open());
    EXPECT_EQ(harness->Find("NameEntry/Problem")->GetComponentInChildren<engine::Text>()->text(), "a name needs 1 to 16 characters");
    Tap(SDLK_ESCAPE);
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(harness->IsActive("QuitDialog")) << "Esc was the card's, not the menu's beneath";
    open();
    Post(engine::InputEvent::Button(SDL_CONTROLLER_BUTTON_B, true));
    EXPECT_EQ(cancelled, 2);
    // Still the one name from the first round: neither the refusal nor the two cancels reported
    // another.
    EXPECT_EQ(chosen.size(), 1u);
}

// With a board, the settings list holds NAME, which the keys and the pad reach like its
// switches; the name card it opens keeps the name in settings.json and hands the keys back
// to NAME. Without a board there is no NAME.
TEST_F(DesktopGame, NameInTheSettingsListOpensTheNameCardByKeysAndPad) {
    harness->Click("UIMainPanel/Settings");
    // The list is opened once before MenuName is attached, to show that the NAME entry comes from
    // there.
    EXPECT_EQ(harness->Find("UIMainPanel/Settings/Dropdown List/Name"), nullptr);
    Tap(SDLK_ESCAPE);

    // The last argument is the board's panel on the menu, which a rename would refresh; null means
    // there is none, and the name is still kept.
    MenuName::Attach(UIPanelManager::Instance()->getUI(EUiId::ID_MainPanel)->gameObject(), *shell, nullptr);
    while (FocusedName() != "Settings") Tap(SDLK_TAB);
    Tap(SDLK_RETURN);
    ASSERT_TRUE(harness->IsActive("UIMainPanel/Settings/Dropdown List/Name"));
    Tap(SDLK_DOWN);  // from nothing: the list's first; then below the switches
    Tap(SDLK_DOWN);
    // The first Down points at the first entry of the list and the second goes below the switches,
    // which share a row.
    ASSERT_EQ(FocusedName(), "Name");
    Tap(SDLK_RETURN);
    ASSERT_TRUE(harness->IsActive("NameEntry"));
    Post(engine::InputEvent::Text("Ana K"));
    Tap(SDLK_m);  // typing, not "sound off"
    EXPECT_TRUE(data().m_playerData.m_bIsVoice);
    Tap(SDLK_RETURN);
    EXPECT_FALSE(harness->IsActive("NameEntry"));
    EXPECT_EQ(shell->settings().playerName, "Ana K");
    // Memory and file are checked apart: the name must be written when the card closes, not at
    // some later save.
    const nlohmann::json saved = nlohmann::json::parse(ReadFileText(harness->dataDir() / DesktopSettings::kFileName));
    EXPECT_EQ(saved.at("playerName"), "Ana K");
    EXPECT_TRUE(harness->IsActive("UIMainPanel/Settings/Dropdown List")) << "the list stays open beneath the card";
    EXPECT_EQ(FocusedName(), "Name") << "the keys point where they were";

    // The pad: A opens the card again with the name as kept, B leaves it as it was.
    Post(engine::InputEvent::Button(SDL_CONTROLLER_BUTTON_A, true));
    Post(engine::InputEvent::Button(SDL_CONTROLLER_BUTTON_A, false));
    ASSERT_TRUE(harness->IsActive("NameEntry"));
    // The underscore is the cursor drawn after the text, not part of the name.
    EXPECT_EQ(harness->Text("NameEntry/Field/Text"), "Ana K_");
    // Erases a letter before cancelling, so the check that follows shows the card edits its own
    // copy and leaves the kept name alone.
    Post(engine::InputEvent::Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true));
    Post(engine::InputEvent::Button(SDL_CONTROLLER_BUTTON_B, true));
    EXPECT_FALSE(harness->IsActive("NameEntry"));
    EXPECT_EQ(shell->settings().playerName, "Ana K");
    EXPECT_EQ(FocusedName(), "Name");
    // Toggling the sound by M is the sign that text mode ended with the card.
    Tap(SDLK_m);
    EXPECT_FALSE(data().m_playerData.m_bIsVoice) << "with the card gone the keys are commands again";
}

// A new name has a place of its own on the day's board: OK asks for it at once, and an
// answer still on its way for the name before is not shown over it.
TEST_F(DesktopGame, ARenameFromTheMenuShowsThePlaceUnderTheNewNameAtOnce) {
    auto transport = std::make_unique<FakeBoardTransport>();
    // The client takes over the transport, so a reference is kept to look at requests and answer
    // them; it is valid as long as the board lives.
    FakeBoardTransport& sent = *transport;
    BoardClient board(std::move(transport));
    // Set before the panel is attached, because the panel asks for this name's place as it comes
    // up.
    shell->settings().playerName = "Ana";
    engine::GameObject& mainScreen = UIMainPanel::Instance()->gameObject();
    // The panel gets the address of the name, not a copy, so a rename in the settings is what it
    // reads next.
    BoardPanel& panel = BoardPanel::Attach(mainScreen, board, &shell->settings().playerName);
    MenuName::Attach(mainScreen, *shell, &panel);
    // Kim first with 900, Ana second with 500: the board's answer around `name`.
    auto answer = [&](const char* name) {
        // Builds the answer a board would give: the same top two each time, and as player the
        // entry of the name asked about.
        const bool kim = std::string_view(name) == "Kim";
        const std::string player = kim ? R"({"id":1,"place":1,"name":"Kim","score":900,"frames":1})"
                                       : R"({"id":2,"place":2,"name":"Ana","score":500,"frames":1})";
        sent.Answer(200, R"({"day":"2026-06-15","top":[{"id":1,"place":1,"name":"Kim","score":900,"frames":1},)"
                         R"({"id":2,"place":2,"name":"Ana","score":500,"frames":1}],"player":)" + player + "}");
        // Poll passes the finished answer on to the panel, and the step lets the screen show it.
        board.Poll();
        harness->Step();
    };
    auto rename = [&](const char* name) {
        harness->Click("UIMainPanel/Settings");
        harness->Click("UIMainPanel/Settings/Dropdown List/Name");
        ASSERT_TRUE(harness->IsActive("NameEntry"));
        // One Backspace for each byte of the old name, which is enough here because the names are
        // plain ASCII. The setting changes on OK, not while erasing, so the count stays fixed
        // during the loop.
        for (std::size_t i = 0; i < shell->settings().playerName.size(); ++i) Tap(SDLK_BACKSPACE);
        Post(engine::InputEvent::Text(name));
        Tap(SDLK_RETURN);
        ASSERT_EQ(shell->settings().playerName, name);
        Tap(SDLK_ESCAPE);  // the list
    };
    const std::string you = "UIMainPanel/Board/Content/You";

    ASSERT_EQ(sent.open(), 1u) << "the menu asked as it came up";
    rename("Kim");
    // The first request is still unanswered, so two are open now and the older one's answer
    // arrives first.
    ASSERT_EQ(sent.open(), 2u) << "the new name is asked for at once";
    EXPECT_NE(sent.sent().back().path.find("around=Kim"), std::string::npos) << sent.sent().back().path;
    answer("Ana");
    // Showing it would put Ana's place on the screen while the name is already Kim.
    EXPECT_FALSE(harness->IsActive(you)) << "the answer for the old name came late: not shown";
    answer("Kim");
    EXPECT_EQ(harness->Text(you), "YOU: PLACE 1 WITH 900");

    rename("Ana");
    // Both earlier requests were answered, so the one open request is for the new name.
    ASSERT_EQ(sent.open(), 1u);
    answer("Ana");
    EXPECT_EQ(harness->Text(you), "YOU: PLACE 2 WITH 500") << "without the menu showing again";
    EXPECT_TRUE(harness->IsActive("UIMainPanel"));
}

// A pad spells with X (add), Y (next in the row), RB (same place, next row) and LB (erase),
// and the card says so.
class PadNameCard : public DesktopGame {
protected:
    void SetUp() override {
        DesktopGame::SetUp();
        // Built after the base class has loaded the scene it goes into. OK keeps the name in
        // m_chosen and cancel does nothing.
        m_entry = &NameEntry::Build(scene(), [this](const std::string& name) { m_chosen = name; }, [] {});
    }
    void Open() {
        m_entry->Open("");
        shell->SetTopCard({&m_entry->gameObject(), "Ok", "Cancel"});
        shell->SetTakingText(true);
        harness->Step();
    }
    void Press(int button) {
        Post(engine::InputEvent::Button(button, true));
        Post(engine::InputEvent::Button(button, false));
    }
    // Returns the last whole character of the name, which may be several bytes in UTF-8; an empty
    // name gives an empty string.
    std::string Last() const {
        const std::string& name = m_entry->name();
        std::size_t at = name.size();
        // Steps back over continuation bytes, those whose top two bits are 10. For an e with two
        // dots, bytes C3 AB, it passes AB and stops at C3. The index is lowered inside the
        // condition, so it already points at the first byte when the loop ends.
        while (at > 0 && (static_cast<unsigned char>(name[--at]) & 0xC0) == 0x80) {}
        return name.substr(at);
    }
    NameEntry* m_entry = nullptr;
    std::string m_chosen;
};

TEST_F(PadNameCard, SpellsANameOfTwoWordsInSmallLettersAndTheCardSaysWhichButtonDoesWhat) {
    Open();
    std::string hint;
    // Collects the text of each child of the card, so the check does not depend on which label
    // carries the hint.
    for (std::size_t i = 0; i < m_entry->gameObject().childCount(); ++i) {
        if (const auto* text = m_entry->gameObject().child(i)->GetComponentInChildren<engine::Text>()) hint += text->text() + "\n";
    }
    for (const char* says : {"X ADDS", "Y NEXT", "LB ERASES", "RB: ABC  abc  123"}) EXPECT_NE(hint.find(says), std::string::npos) << says << " in\n" << hint;

    const int X = SDL_CONTROLLER_BUTTON_X, Y = SDL_CONTROLLER_BUTTON_Y, RB = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    Press(X);  // A
    Press(X);  // AA
    Press(RB);  // Aa
    // Eleven steps from a reach l, the twelfth letter.
    for (int i = 0; i < 11; ++i) Press(Y);  // Al
    Press(X);   // Ala: small letters go on
    Press(RB);  // Al0
    Press(RB);  // "Al ": the marks start with a space
    Press(X);   // a word starts with a capital
    // From the capital A this is the small a, at the same place in the next row.
    Press(RB);
    Press(Y);
    EXPECT_EQ(m_entry->name(), "Al b");
    // Takes off the b and the space, so l is the last character again and the next row change
    // starts from its place.
    Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    Press(RB);  // "l" is the 12th small letter; the digits are fewer: their last
    EXPECT_EQ(m_entry->name(), "A9");
    Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    Press(SDL_CONTROLLER_BUTTON_A);  // nothing pointed at on the card: OK
    // The l turned into 9 was erased, which leaves the single A for OK to report.
    EXPECT_EQ(m_chosen, "A");
}

// Going along each row from its first character with Y meets every printable ASCII
// character and the accented letters a keyboard of Western Europe types, and each is one
// the board takes inside a name.
TEST_F(PadNameCard, ReachesEveryPrintableAsciiCharacterAndTheAccentedLetters) {
    std::set<std::string> reached;
    // Each pass starts from a fresh capital A and goes one row further with the right shoulder
    // button.
    for (int rows = 0; rows < 7; ++rows) {
        Open();
        Press(SDL_CONTROLLER_BUTTON_X);
        for (int i = 0; i < rows; ++i) Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        const std::string first = Last();
        // Follows Y until the first character of the row returns. The limit on the number of
        // characters collected is there for a row that does not come round.
        do {
            reached.insert(Last());
            Press(SDL_CONTROLLER_BUTTON_Y);
        } while (Last() != first && reached.size() < 400);
        EXPECT_EQ(m_entry->name(), Last()) << "Y changes the character, never adds one";
        // Closes the card directly, so the next pass opens it with an empty name.
        m_entry->Cancel();
    }
    std::vector<std::string> wanted;
    // From the space to the tilde, the 95 printable ASCII characters.
    for (char c = ' '; c <= '~'; ++c) wanted.emplace_back(1, c);
    for (const char* letter : {"\u00C0", "\u00C9", "\u00D1", "\u00D6", "\u00DC", "\u00DF", "\u00E0", "\u00E7", "\u00E9", "\u00EB",
                               "\u00EF", "\u00F1", "\u00F6", "\u00F8", "\u00FC", "\u00FF"}) {
        wanted.emplace_back(letter);
    }
    for (const std::string& c : wanted) EXPECT_TRUE(reached.count(c)) << "the pad cannot type '" << c << "'";
    // Each character is tried between two letters because some, such as the space, are not judged
    // the same way at the ends of a name.
    for (const std::string& c : reached) EXPECT_EQ(board::NameProblem("A" + c + "A"), "") << "'" << c << "'";
}

TEST_F(DesktopGame, EscOnTheEndScreenGoesToTheMenu) {
    // With a video ready the death leads to the end screen, where the run stays open until the
    // player decides.
    harness->engine().ads().LoadNow();
    harness->Step();
    StartRun();
    data().m_iBulletAttack = 0;  // nothing breaks: the first row comes down onto the ship
    data().m_fCurScore = 77.0f;
    for (int frame = 0; frame < 60 * 8 && data().m_bIsMovement; ++frame) harness->Step();
    harness->Step();
    ASSERT_TRUE(harness->IsActive("UIEndPanel"));
    Tap(SDLK_ESCAPE);
    EXPECT_FALSE(harness->IsActive("UIEndPanel"));
    EXPECT_TRUE(harness->IsActive("UIMainPanel"));
    // Leaving without the video banks the plain score, not a doubled one.
    EXPECT_EQ(shell->settings().lastScore, 77.0f) << "the score the run died with";
    EXPECT_EQ(harness->Text("UIMainPanel/Scores"), "BEST 77     LAST 77");
}

// Every way a key or a pad button could reach the screen beneath, with the video up.
struct KeyPath {
    // Used as the trace label, so a failure in the loop tells which way through the keys it was.
    const char* name;
    std::vector<engine::InputEvent> presses;
};

std::vector<KeyPath> KeyPathsWithTheVideoUp() {
    using engine::InputEvent;
    // Each entry holds presses alone; PressAndRelease adds the matching releases.
    auto key = [](int code) { return InputEvent::Key(code, true); };
    auto pad = [](int button) { return InputEvent::Button(button, true); };
    // Some paths act at once, and others move the focus before pressing. The second kind would
    // find a button of the covered screen if the focus could still travel there.
    return {
        {"Esc", {key(SDLK_ESCAPE)}},
        {"pad B", {pad(SDL_CONTROLLER_BUTTON_B)}},
        {"Tab Tab Enter", {key(SDLK_TAB), key(SDLK_TAB), key(SDLK_RETURN)}},
        {"Up Up Space", {key(SDLK_UP), key(SDLK_UP), key(SDLK_SPACE)}},
        {"Enter", {key(SDLK_RETURN)}},
        {"keypad Enter", {key(SDLK_KP_ENTER)}},
        {"pad A", {pad(SDL_CONTROLLER_BUTTON_A)}},
        {"pad down down A", {pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN), pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN), pad(SDL_CONTROLLER_BUTTON_A)}},
        {"P", {key(SDLK_p)}},
        {"pad Start", {pad(SDL_CONTROLLER_BUTTON_START)}},
        {"Left Right", {key(SDLK_LEFT), key(SDLK_RIGHT)}},
    };
}

class VideoUp : public DesktopGame {
protected:
    // A video made ready and started from `button`; true when it shows.
    bool ShowVideo(const char* button) {
        // Each showing uses a video up, so a new one is loaded every time before the button is
        // clicked.
        harness->engine().ads().LoadNow();
        harness->Step();
        harness->Click(button);
        return harness->engine().ads().isShowing();
    }
    void PressAndRelease(const KeyPath& path) {
        for (const engine::InputEvent& press : path.presses) {
            Post(press);
            // The release is a copy of the press with the down flag cleared, so it fits keys and
            // pad buttons alike.
            engine::InputEvent release = press;
            release.down = false;
            Post(release);
        }
    }
    void CloseVideoIfShowing() {
        // Some paths, such as Esc, may have closed the video already.
        if (!harness->engine().ads().isShowing()) return;
        harness->engine().ads().CloseNow();
        harness->Step();
    }
};

TEST_F(VideoUp, KeysAndPadOverTheEndScreenActOnTheVideoAlone) {
    DieWithVideoReady(35.0f);
    ASSERT_TRUE(harness->IsActive("UIEndPanel"));
    // Taken once before the loop: no path may change the bank, so the same figure holds for all of
    // them.
    const float banked = data().m_playerData.m_fGrossScore;
    for (const KeyPath& path : KeyPathsWithTheVideoUp()) {
        SCOPED_TRACE(path.name);
        ASSERT_TRUE(ShowVideo("UIEndPanel/Panel/AD"));
        PressAndRelease(path);
        harness->Step(60);  // longer than the wait after a rewarded video
        EXPECT_TRUE(harness->IsActive("UIEndPanel")) << "the end screen is still there";
        EXPECT_EQ(data().m_playerData.m_fGrossScore, banked) << "nothing banked underneath";
        // The video was not watched to its end on any of the paths, so the score stays at 35.
        EXPECT_EQ(data().m_fCurScore, 35.0f) << "no reward for a video cut short";
        CloseVideoIfShowing();
    }

    // Esc after the countdown is the video's close too, and the reward counts.
    ASSERT_TRUE(ShowVideo("UIEndPanel/Panel/AD"));
    // Marks the reward as earned, as the end of the countdown would; from here closing counts in
    // full.
    harness->engine().ads().Earn();
    Tap(SDLK_ESCAPE);
    // 35 doubled. The bank follows a moment later, which is why time is advanced before it is
    // checked.
    EXPECT_EQ(data().m_fCurScore, 70.0f);
    harness->AdvanceSeconds(1.0f);
    EXPECT_EQ(data().m_playerData.m_fGrossScore, banked + 70.0f) << "the doubled score is banked";
    EXPECT_TRUE(harness->IsActive("UIMainPanel"));
}

TEST_F(VideoUp, KeysAndPadOverTheTipsActOnTheVideoAlone) {
    // Starts from nothing, so one counted video shows as 1 and a video cut short leaves 0.
    Suit("205").progress = 0.0f;  // a bullet suit of three videos
    harness->engine().ads().LoadNow();  // the tips offer a video only if one is ready as they open
    harness->Step();
    harness->Click("UIMainPanel/Suit");
    harness->Click("UISuitPanel/Panel/Paging/Weapon");
    ClickSuit("205");
    ASSERT_TRUE(harness->IsActive("UITipsPanel"));
    for (const KeyPath& path : KeyPathsWithTheVideoUp()) {
        SCOPED_TRACE(path.name);
        ASSERT_TRUE(ShowVideo("UITipsPanel/Panel/Button"));
        PressAndRelease(path);
        EXPECT_TRUE(harness->IsActive("UITipsPanel")) << "the tips are still there";
        EXPECT_EQ(Suit("205").progress, 0.0f);
        CloseVideoIfShowing();
    }

    // Enter once the reward is earned closes the video, and it counts.
    ASSERT_TRUE(ShowVideo("UITipsPanel/Panel/Button"));
    harness->engine().ads().Earn();
    Tap(SDLK_RETURN);
    // A further frame for the tips to take up the reward and redraw their count.
    harness->Step();
    EXPECT_FALSE(harness->engine().ads().isShowing());
    EXPECT_EQ(Suit("205").progress, 1.0f);
    EXPECT_EQ(harness->Text("UITipsPanel/Panel/Data"), "1/3");
    EXPECT_TRUE(harness->IsActive("UITipsPanel"));
}

// Closing the game (its window, a stop signal) with a run still open banks it as MAIN MENU
// from the pause does, whatever the run was doing, and the main screen's scores only ever
// show banked runs.
TEST_F(DesktopGame, ClosingTheGameBanksAnOpenRunOnceAndTheScoresShowOnlyBankedRuns) {
    // The points in a run's life where the game may be closed. The last two are deaths without an
    // end screen, where the run waits for a delayed close; how long depends on whether it is an
    // odd or an even death.
    enum class State { InPlay, Paused, EndScreen, JustDiedOdd, JustDiedEven };
    struct Case {
        State state;
        const char* name;
    };
    for (const Case& c : {Case{State::InPlay, "in play"}, Case{State::Paused, "paused"}, Case{State::EndScreen, "end screen"},
                          Case{State::JustDiedOdd, "0.3 s after a death"}, Case{State::JustDiedEven, "0.7 s after a death"}}) {
        // Each case gets a whole new game. The framework has already called SetUp once, so the
        // loop tears that one down first and leaves the last for the framework.
        TearDown();
        SetUp();
        auto dieWithoutVideo = [&] {
            data().m_iBulletAttack = 0;  // nothing breaks: the first row comes down onto the ship
            for (int frame = 0; frame < 60 * 8 && data().m_bIsMovement; ++frame) {
                // Cleared before each frame, because the ad service may announce a video at any
                // time and the death would then lead to the end screen.
                ADS::m_bIsRewardADSReady = false;
                harness->Step();
            }
            ASSERT_FALSE(data().m_bIsMovement) << c.name;
        };
        if (c.state == State::JustDiedEven) {  // a first run, banked, so the next death is even
            StartRun();
            dieWithoutVideo();
            // Long enough for the first run's delayed close to finish and bank it before the
            // figures are noted.
            harness->AdvanceSeconds(1.0f);
        }
        if (c.state == State::EndScreen) harness->engine().ads().LoadNow();
        harness->Step();
        StartRun();
        harness->AdvanceSeconds(0.5f);
        // Noted after any earlier run is banked and while the new one is open, so the differences
        // below belong to this run alone.
        const float best = shell->settings().bestScore;
        const float last = shell->settings().lastScore;
        const float banked = data().m_playerData.m_fGrossScore;
        const int runs = data().m_iRunsBanked;
        // A score well apart from the earlier run's, set by hand; the run may still add to it.
        data().m_fCurScore = 40.0f;
        switch (c.state) {
            case State::InPlay: break;
            case State::Paused: Tap(SDLK_p); break;
            case State::EndScreen:
                data().m_iBulletAttack = 0;
                for (int frame = 0; frame < 60 * 8 && data().m_bIsMovement; ++frame) harness->Step();
                harness->Step();
                ASSERT_TRUE(harness->IsActive("UIEndPanel")) << c.name;
                break;
            case State::JustDiedOdd:
            case State::JustDiedEven: dieWithoutVideo(); break;
        }
        // Read again after the case has played out, since the score can grow until the ship dies,
        // hence at least 40 and not exactly 40.
        const float score = data().m_fCurScore;
        EXPECT_GE(score, 40.0f) << c.name;
        EXPECT_EQ(data().m_playerData.m_fGrossScore, banked) << c.name << ": not banked yet";
        EXPECT_EQ(shell->settings().lastScore, last) << c.name << ": a run shows once it is banked, not before";

        // One call has to deal with each of the states: end the run, leave the pause or end
        // screen, and bring the menu back with the score recorded.
        shell->BankOpenRun();
        EXPECT_EQ(data().m_playerData.m_fGrossScore, banked + score) << c.name;
        EXPECT_EQ(data().m_iRunsBanked, runs + 1) << c.name;
        EXPECT_FALSE(data().m_bIsMovement) << c.name;
        EXPECT_FALSE(Paused()) << c.name;
        EXPECT_TRUE(harness->IsActive("UIMainPanel")) << c.name;
        EXPECT_EQ(shell->settings().lastScore, score) << c.name;
        // The best score rises to this run's if it is higher and is otherwise kept.
        EXPECT_EQ(shell->settings().bestScore, std::max(best, score)) << c.name;
        const nlohmann::json saved = nlohmann::json::parse(ReadFileText(harness->dataDir() / DesktopSettings::kFileName));
        EXPECT_EQ(saved.at("lastScore").get<float>(), score) << c.name << ": the settings file agrees with the bank";
        // Read back from the save on disk, because a bank that lived in memory alone would be lost
        // as the game closes.
        const PlayerCache save = JsonSaver::GetData<PlayerCache>((harness->dataDir() / "GameInfo.txt").string());
        EXPECT_EQ(save.m_fGrossScore, banked + score) << c.name << ": and so does the save";

        // The run's own close, still pending after a death, finds nothing more to bank.
        harness->AdvanceSeconds(1.0f);
        // Covers a second call as well as the delayed close: with no run open, both must leave
        // bank, count and last score as they are.
        shell->BankOpenRun();
        EXPECT_EQ(data().m_playerData.m_fGrossScore, banked + score) << c.name;
        EXPECT_EQ(data().m_iRunsBanked, runs + 1) << c.name;
        EXPECT_EQ(shell->settings().lastScore, score) << c.name;
    }
}

TEST_F(DesktopGame, TabVisitsTheMainScreenInReadingOrderAndArrowsGoTheWayTheyPoint) {
    // Reading order goes row by row from the top and from left to right within a row.
    EXPECT_EQ(TabRound(), (std::vector<std::string>{"Quit", "Settings", "Mouse", "Volume", "Game", "Suit", "Attribute"}));
    EXPECT_EQ(FocusedName(), "Quit") << "round again at the end";
    // Shift is held as a key of its own around the Tab, so the controls have to remember that it
    // is down.
    Post(engine::InputEvent::Key(SDLK_LSHIFT, true));
    Tap(SDLK_TAB);
    Post(engine::InputEvent::Key(SDLK_LSHIFT, false));
    EXPECT_EQ(FocusedName(), "Attribute") << "Shift+Tab goes back";

    // The top rows are QUIT and SETTINGS in the corners, MOUSE and VOLUME under them.
    Walk({
        {SDLK_UP, false, "Suit"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, true, "Game"},
        {SDLK_UP, false, "Mouse"},  // MOUSE and VOLUME are as near: the first in reading order
        {SDLK_UP, false, "Quit"},
        {SDLK_RIGHT, false, "Settings"},
        {SDLK_DOWN, false, "Volume"},
        {SDLK_LEFT, false, "Mouse"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true, "Volume"},
        {SDLK_UP, false, "Settings"},
        {SDLK_LEFT, false, "Quit"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, true, "Mouse"},
    });
    // The walk has to end on MOUSE for the press that follows to mean anything.
    ASSERT_EQ(FocusedName(), "Mouse");
    Tap(SDLK_RETURN);
    EXPECT_TRUE(shell->settings().followMouse) << "Enter presses what is pointed at";

    Tap(SDLK_DOWN);
    EXPECT_EQ(FocusedName(), "Game");
    Post(engine::InputEvent::Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true));
    EXPECT_EQ(FocusedName(), "Suit");
    // With SUITS pointed at, Return must press that and not fall back on the screen's main button,
    // which would start a run.
    Tap(SDLK_RETURN);
    ASSERT_TRUE(harness->IsActive("UISuitPanel"));
    EXPECT_FALSE(data().m_bIsMovement) << "SUITS was pressed, not PLAY";
    EXPECT_FALSE(harness->IsActive("FocusPlate")) << "the focus stays with the screen it was on";
    Tap(SDLK_ESCAPE);
    Tap(SDLK_RETURN);  // nothing is pointed at: the main button
    EXPECT_TRUE(data().m_bIsMovement);
}

TEST_F(DesktopGame, WithTheDailyButtonTheTopRowIsWalkedAcrossAndDownToPlay) {
    // The button does nothing when pressed; the test is about its place among the others.
    ChallengeScreens::AddDailyButton(UIMainPanel::Instance()->gameObject(), [] {});
    harness->Step();
    EXPECT_EQ(TabRound(), (std::vector<std::string>{"Quit", "Daily", "Settings", "Mouse", "Volume", "Game", "Suit", "Attribute"}));
    ASSERT_EQ(FocusedName(), "Quit");
    // Covers the row both ways, then down and up through DAILY, which stands above PLAY. Going
    // down from a corner still leads to the control beneath it.
    Walk({
        {SDLK_RIGHT, false, "Daily"},
        {SDLK_RIGHT, false, "Settings"},
        {SDLK_DOWN, false, "Volume"},
        {SDLK_LEFT, false, "Mouse"},
        {SDLK_UP, false, "Quit"},
        {SDLK_RIGHT, false, "Daily"},
        {SDLK_DOWN, false, "Game"},  // not MOUSE or VOLUME, far to the sides
        {SDLK_UP, false, "Daily"},
        {SDLK_LEFT, false, "Quit"},
        {SDLK_DOWN, false, "Mouse"},
        {SDLK_DOWN, false, "Game"},
    });
}

TEST_F(DesktopGame, TheOpenSettingsListLiesOverVolumeAndTakesItsClicks) {
    harness->Click("UIMainPanel/Settings");
    ASSERT_TRUE(harness->Find("UIMainPanel/Settings")->GetComponent<engine::Dropdown>()->isShown());
    engine::Vector2 corners[4];
    harness->Find("UIMainPanel/Volume")->transform().WorldCorners(corners);
    // The click goes to a point on the screen, not to an object, so whatever lies on top there
    // receives it.
    const engine::Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    auto click = [&] {
        harness->engine().events().PostPointer({engine::PointerKind::Down, centre, 0});
        harness->engine().events().PostPointer({engine::PointerKind::Up, centre, 0});
        harness->Step();
    };
    click();
    EXPECT_FALSE(harness->IsActive("VolumePanel")) << "VOLUME lies under the open list";
    EXPECT_TRUE(harness->Find("UIMainPanel/Settings")->GetComponent<engine::Dropdown>()->isShown()) << "the click was the list's";
    Tap(SDLK_ESCAPE);
    // The very same point as before; just the list has gone.
    click();
    EXPECT_TRUE(harness->IsActive("VolumePanel")) << "and VOLUME is there again";
}

TEST_F(DesktopGame, TheOpenSettingsListTakesTheKeysAndGivesThemBackToSettings) {
    // Both switches start on, so each press shows as a change to off.
    data().m_playerData.m_bIsVoice = true;
    data().m_playerData.m_bIsShake = true;
    Tap(SDLK_TAB);
    Tap(SDLK_TAB);
    ASSERT_EQ(FocusedName(), "Settings");
    Tap(SDLK_RETURN);
    auto* settings = harness->Find("UIMainPanel/Settings")->GetComponent<engine::Dropdown>();
    ASSERT_TRUE(settings->isShown()) << "Enter opens the list";

    std::vector<engine::Toggle*> switches;
    harness->Find("UIMainPanel/Settings")->Find(engine::Dropdown::kContentPath)->GetComponentsInChildren(switches);
    // Exactly two without a board: Sound and Vibration.
    ASSERT_EQ(switches.size(), 2u);
    Tap(SDLK_TAB);
    EXPECT_EQ(shell->controls()->FocusedControl(), switches[0]) << "Sound first";
    Tap(SDLK_RETURN);
    EXPECT_FALSE(data().m_playerData.m_bIsVoice);
    Tap(SDLK_RIGHT);
    EXPECT_EQ(shell->controls()->FocusedControl(), switches[1]) << "then Vibration beside it";
    Post(engine::InputEvent::Button(SDL_CONTROLLER_BUTTON_A, true));
    EXPECT_FALSE(data().m_playerData.m_bIsShake);
    EXPECT_TRUE(settings->isShown()) << "the list stays open while its switches flip";
    // From the second of two switches Tab wraps to the first, where an open list that let the
    // focus out would give VOLUME or PLAY.
    Tap(SDLK_TAB);
    EXPECT_EQ(shell->controls()->FocusedControl(), switches[0]) << "nothing behind the list is reached";

    Tap(SDLK_ESCAPE);
    EXPECT_FALSE(settings->isShown());
    // The focus returns to the control that opened the list, so the player can go on from there.
    EXPECT_EQ(FocusedName(), "Settings");
}

TEST_F(DesktopGame, TheSuitTabsAndEveryBulletSuitAreReachedAndArrowsCrossTheGrid) {
    harness->Click("UIMainPanel/Suit");
    std::vector<std::string> round = TabRound();
    // The next line reads the first three entries, so the round must be long enough.
    ASSERT_GE(round.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(round.begin(), round.begin() + 3), (std::vector<std::string>{"Close", "Shooter", "Weapon"}))
        << "Close at the top, then the two tabs from the left";
    // The suit cells' buttons are all called Btn, so counting that name counts the cells.
    const auto shipCells = static_cast<std::size_t>(std::count(round.begin(), round.end(), "Btn"));
    EXPECT_EQ(shipCells, 6u) << "every ship suit of a June date";

    while (FocusedName() != "Weapon") Tap(SDLK_TAB);
    Tap(SDLK_RETURN);
    ASSERT_TRUE(harness->Find("UISuitPanel/Panel/Paging/Weapon")->GetComponent<engine::Toggle>()->isOn());
    // The focused name would be the same for each cell, so the suit is read from the cell's data.
    auto focusedSuit = [&] {
        SuitUnit* cell = CellOf(shell->controls()->FocusedControl());
        return cell ? cell->m_suitData->name : std::string("(not a suit)");
    };
    // The page shows 201, 202 and 203 over 204, 205 and 206; the steps below move through this
    // grid.
    Tap(SDLK_DOWN);
    EXPECT_EQ(focusedSuit(), "203") << "the bullet page's cell under the BULLETS tab";
    Tap(SDLK_RIGHT);
    EXPECT_EQ(focusedSuit(), "204") << "past a row's end the reading goes on, not up to Close";
    Tap(SDLK_LEFT);
    EXPECT_EQ(focusedSuit(), "203");
    Tap(SDLK_LEFT);
    EXPECT_EQ(focusedSuit(), "202");
    Tap(SDLK_LEFT);
    EXPECT_EQ(focusedSuit(), "201");
    Tap(SDLK_DOWN);
    EXPECT_EQ(focusedSuit(), "204") << "three to a row: 204 is under 201";
    Post(engine::InputEvent::Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true));
    EXPECT_EQ(focusedSuit(), "205");
    Tap(SDLK_UP);
    EXPECT_EQ(focusedSuit(), "202");
    // From 202 this leads down to 205, so the step to the right lands on 206.
    Tap(SDLK_DOWN);
    Tap(SDLK_RIGHT);  // 206, an advertising suit: Enter opens its tips
    Tap(SDLK_RETURN);
    EXPECT_TRUE(harness->IsActive("UITipsPanel"));
}

// Every screen and dialog: one round of Tab meets each control that takes a click, once.
TEST_F(DesktopGame, TabReachesEveryLiveControlOfEveryScreen) {
    // Compares the controls that can be used on a screen with those a round of Tab reaches.
    // Screens are opened one after another below, and the Esc taps between them close exactly what
    // was opened.
    auto expectEveryControl = [&](const char* screenPath) {
        SCOPED_TRACE(screenPath);
        engine::GameObject* screen = harness->Find(screenPath);
        ASSERT_NE(screen, nullptr);
        std::vector<engine::Selectable*> all;
        screen->GetComponentsInChildren(all);
        std::set<engine::Selectable*> live;
        for (engine::Selectable* control : all) {
            // The screen's own object is left out: on some screens it takes clicks itself, and the
            // keys have no need to point at the whole background.
            if (control->IsInteractable() && &control->gameObject() != screen) live.insert(control);
        }
        shell->controls()->FocusedControl();  // a new screen: nothing pointed at yet
        std::set<engine::Selectable*> reached;
        // As many Tabs as there are live controls: equal sets then mean that each was met once and
        // nothing beyond the screen was reached.
        for (std::size_t i = 0; i < live.size(); ++i) {
            Tap(SDLK_TAB);
            reached.insert(shell->controls()->FocusedControl());
        }
        EXPECT_EQ(reached, live);
        EXPECT_TRUE(harness->IsActive("FocusPlate"));
    };
    // As a launch with a board has it: NAME in the settings list, and the card it opens.
    MenuName::Attach(UIPanelManager::Instance()->getUI(EUiId::ID_MainPanel)->gameObject(), *shell, nullptr);
    expectEveryControl("UIMainPanel");
    harness->Click("UIMainPanel/Settings");
    expectEveryControl("UIMainPanel/Settings/Dropdown List");
    harness->Click("UIMainPanel/Settings/Dropdown List/Name");
    expectEveryControl("NameEntry");
    Tap(SDLK_ESCAPE);
    // The first Esc closed the name card and this one closes the list.
    Tap(SDLK_ESCAPE);
    harness->Click("UIMainPanel/Suit");
    expectEveryControl("UISuitPanel");
    harness->Click("UISuitPanel/Panel/Paging/Weapon");
    expectEveryControl("UISuitPanel");
    harness->engine().ads().LoadNow();
    // The tips offer the video button only if a video is ready as they open, so it is loaded
    // before the suit is clicked.
    harness->Step();
    ClickSuit("205");
    expectEveryControl("UITipsPanel");
    harness->Click("UITipsPanel/Panel/Button");
    expectEveryControl("RewardedVideoOverlay");
    // Three steps back: the video, the tips, the suit panel.
    Tap(SDLK_ESCAPE);
    Tap(SDLK_ESCAPE);
    Tap(SDLK_ESCAPE);
    data().m_playerData.m_fGrossScore = 1000.0f;  // some upgrades to buy
    harness->Click("UIMainPanel/Attribute");
    expectEveryControl("UIAttributePanel");
    Tap(SDLK_ESCAPE);
    harness->Click("UIMainPanel/Volume");
    expectEveryControl("VolumePanel");
    Tap(SDLK_ESCAPE);
    // The volume panel is closed by the Esc before, so this one, on the bare main screen, brings
    // up the quit question.
    Tap(SDLK_ESCAPE);
    expectEveryControl("QuitDialog");
    Tap(SDLK_ESCAPE);
    DieWithVideoReady(10.0f);
    expectEveryControl("UIEndPanel");
    Tap(SDLK_ESCAPE);
    StartRun();
    Tap(SDLK_p);
    expectEveryControl("PauseOverlay");
}

TEST_F(DesktopGame, TheVolumePanelsSlidersAnswerKeysPadAndPointerAndAreSaved) {
    while (FocusedName() != "Volume") Tap(SDLK_TAB);
    Tap(SDLK_RETURN);
    ASSERT_TRUE(harness->IsActive("VolumePanel"));
    // The slider objects are fetched while the panel is open and still used after it is closed and
    // opened again, so the panel is hidden and not rebuilt.
    auto* music = harness->Find("VolumePanel/Music")->GetComponent<engine::Slider>();
    auto* effects = harness->Find("VolumePanel/Effects")->GetComponent<engine::Slider>();
    EXPECT_EQ(music->value(), 1.0f);

    Tap(SDLK_TAB);
    EXPECT_EQ(shell->controls()->FocusedControl(), music);
    Tap(SDLK_LEFT);
    Tap(SDLK_LEFT);
    Tap(SDLK_LEFT);
    // Three presses from 1.0 at a tenth each; adding tenths in floats is not exact, hence the
    // tolerance.
    EXPECT_NEAR(music->value(), 0.7f, 1e-5f) << "Left lowers the slider pointed at, a tenth a press";
    EXPECT_EQ(shell->controls()->FocusedControl(), music) << "and keeps the focus on it";
    // The argument picks the channel: true is music and false is effects.
    EXPECT_NEAR(harness->engine().audio().masterVolume(true), 0.7f, 1e-5f) << "heard at once";
    EXPECT_EQ(harness->Text("VolumePanel/MusicLevel"), "MUSIC  70%");
    Tap(SDLK_DOWN);
    EXPECT_EQ(shell->controls()->FocusedControl(), effects);
    Post(engine::InputEvent::Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));
    Post(engine::InputEvent::Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false));
    EXPECT_NEAR(effects->value(), 0.9f, 1e-5f);
    EXPECT_NEAR(harness->engine().audio().masterVolume(false), 0.9f, 1e-5f);

    // The pointer: a press a quarter along the track, then a drag past its right end.
    engine::Vector2 corners[4];
    effects->transform().WorldCorners(corners);
    const float y = (corners[0].y + corners[2].y) * 0.5f;
    auto& events = harness->engine().events();
    // The value follows the place along the track, so a quarter of the way gives about 0.25
    // whatever it was before.
    events.PostPointer({engine::PointerKind::Down, {corners[0].x + (corners[2].x - corners[0].x) * 0.25f, y}, 0});
    harness->Step();
    EXPECT_NEAR(effects->value(), 0.25f, 0.01f);
    // The drag leaves the slider by 100 units and must still count, held at the top value of 1.
    events.PostPointer({engine::PointerKind::Move, {corners[2].x + 100.0f, y}, 0});
    events.PostPointer({engine::PointerKind::Up, {corners[2].x + 100.0f, y}, 0});
    harness->Step();
    EXPECT_EQ(effects->value(), 1.0f);
    EXPECT_TRUE(harness->IsActive("VolumePanel")) << "a click on a slider does not close the panel";

    Tap(SDLK_ESCAPE);
    EXPECT_FALSE(harness->IsActive("VolumePanel"));
    EXPECT_TRUE(harness->IsActive("UIMainPanel"));
    const nlohmann::json saved = nlohmann::json::parse(ReadFileText(harness->dataDir() / DesktopSettings::kFileName));
    EXPECT_NEAR(saved.at("musicVolume").get<float>(), 0.7f, 1e-5f);
    // The drag's value replaced the 0.9 set by the pad, so the file holds the last level and not
    // an earlier one.
    EXPECT_EQ(saved.at("effectsVolume").get<float>(), 1.0f);
    harness->Click("UIMainPanel/Volume");
    EXPECT_NEAR(music->value(), 0.7f, 1e-5f) << "the panel opens on the kept levels";
    Tap(SDLK_RETURN);  // nothing pointed at: DONE
    EXPECT_FALSE(harness->IsActive("VolumePanel"));
}

TEST_F(DesktopGame, TheRingGoesRoundTheControlAndLeavesItsLabelAsItWas) {
    Tap(SDLK_TAB);
    Tap(SDLK_TAB);
    Tap(SDLK_TAB);
    Tap(SDLK_TAB);
    Tap(SDLK_TAB);
    // Five Tabs from nothing: Quit, Settings, Mouse, Volume, Game.
    ASSERT_EQ(FocusedName(), "Game");
    engine::GameObject* ring = harness->Find("FocusPlate");
    ASSERT_NE(ring, nullptr);
    engine::Vector2 ringCorners[4];
    engine::Vector2 buttonCorners[4];
    ring->transform().WorldCorners(ringCorners);
    harness->Find("UIMainPanel/Game")->transform().WorldCorners(buttonCorners);
    // Around the visible button, a little outside it, not over it.
    EXPECT_LT(ringCorners[0].x, buttonCorners[0].x + 12.0f);
    EXPECT_GT(ringCorners[2].x, buttonCorners[2].x - 12.0f);

    // What the player sees, with the ring and without it.
    auto pixel = [&](engine::Vector2 at) {
        // Draws the whole scene as it stands into a temporary picture and reads one pixel from it,
        // so the test sees what the renderer makes of the ring.
        engine::HeadlessCanvas canvas(harness->engine().config().assetsDir / blockshot::kFontPath, harness->engine().config().screenSize);
        const std::filesystem::path file = rendertest::TempPng("focus");
        EXPECT_TRUE(canvas.renderer().SavePng(scene(), file.string()));
        rendertest::Png png(file);
        std::filesystem::remove(file);
        // Scene coordinates grow upwards and picture rows downwards, so the height is turned over:
        // in a picture 1600 high, y 0 is row 1599.
        return png.At(static_cast<int>(at.x), png.height() - 1 - static_cast<int>(at.y));
    };
    const engine::Vector2 centre = (buttonCorners[0] + buttonCorners[2]) * 0.5f;
    // The middle of the label's first letter column band: the label is drawn as it was.
    const rendertest::Rgb focused = pixel(centre);
    ring->SetActive(false);
    const rendertest::Rgb plain = pixel(centre);
    // Equal colours with and without the ring mean that it adds no tint over the label.
    EXPECT_EQ(focused.r, plain.r);
    EXPECT_EQ(focused.g, plain.g);
    EXPECT_EQ(focused.b, plain.b);
    // The ring itself: gold in the middle of its line, at the button's mid height.
    ring->SetActive(true);
    // The line is 7 canvas units wide; half of that, scaled to the screen, leads from the outer
    // edge to its middle.
    const float lineMiddle = ringCorners[0].x + 7.0f * scene().canvasScale() * 0.5f;
    const rendertest::Rgb line = pixel({lineMiddle, centre.y});
    // Wide limits for gold, with much red and green and little blue, so a small change of shade
    // passes.
    EXPECT_GT(line.r, 230);
    EXPECT_GT(line.g, 180);
    EXPECT_LT(line.b, 120);
}

TEST_F(DesktopGame, EnterOnTheMainScreenPlays) {
    Tap(SDLK_RETURN);
    EXPECT_TRUE(data().m_bIsMovement);
    EXPECT_TRUE(harness->IsActive("UIGamePanel"));
}

TEST_F(DesktopGame, APausedRunsTimeScoreRowsAndPowerUpsStandStill) {
    StartRun();
    harness->AdvanceSeconds(1.0f);
    // The first row of enemies serves as the witness for movement; it has to exist by now, hence
    // the second of play before the pause.
    EnemyMove* row = harness->Find("Game/Enemy/0")->GetComponent<EnemyMove>();
    Tap(SDLK_ESCAPE);
    ASSERT_TRUE(Paused());
    const float time = scene().clock().time();
    const float score = data().m_fCurScore;
    const float rowY = row->transform().position().y;
    const float speed = data().m_fEnemyOrItemSpeed;
    const float shipX = ShipX();

    // 420 frames, seven seconds of real frames, with a steering key held down all the while.
    Hold(SDLK_RIGHT, 60 * 7);  // longer than a speed step and held keys too
    // Compared exactly: a paused clock adds nothing, so there is no rounding to allow for.
    EXPECT_EQ(scene().clock().time(), time);
    EXPECT_EQ(data().m_fCurScore, score);
    EXPECT_EQ(row->transform().position().y, rowY);
    EXPECT_EQ(data().m_fEnemyOrItemSpeed, speed) << "no speed step while paused";
    EXPECT_EQ(ShipX(), shipX);
    EXPECT_TRUE(Paused());

    Tap(SDLK_p);
    EXPECT_FALSE(Paused());
    harness->Step(5);
    EXPECT_GT(scene().clock().time(), time);
    // The screen's y grows upwards, so a falling row has a smaller one.
    EXPECT_LT(row->transform().position().y, rowY) << "the rows fall again";
}

TEST_F(DesktopGame, LosingFocusPausesARunAndGettingItBackDoesNotResume) {
    StartRun();
    Post(engine::InputEvent::Focus(false));
    EXPECT_TRUE(Paused());
    // Focus coming back is given half a second to do something wrong; the run must wait for the
    // player's own key.
    Post(engine::InputEvent::Focus(true));
    harness->Step(30);
    EXPECT_TRUE(Paused());
    Post(engine::InputEvent::Button(SDL_CONTROLLER_BUTTON_START, true));
    EXPECT_FALSE(Paused());
}

TEST_F(DesktopGame, TheCursorHidesOnlyWhileARunIsPlayed) {
    EXPECT_FALSE(shell->cursorHidden()) << "on the menu";
    StartRun();
    EXPECT_TRUE(shell->cursorHidden()) << "in a run, windowed or not";
    Tap(SDLK_p);
    EXPECT_FALSE(shell->cursorHidden()) << "on the pause";
    Tap(SDLK_p);
    EXPECT_TRUE(shell->cursorHidden());
    // False keeps the run already open, so the cursor is followed from play into the end screen of
    // the same run.
    DieWithVideoReady(5.0f, false);
    ASSERT_TRUE(harness->IsActive("UIEndPanel"));
    EXPECT_FALSE(shell->cursorHidden()) << "on the end screen";
}

TEST_F(DesktopGame, FocusLossOnTheMenuDoesNotPause) {
    Post(engine::InputEvent::Focus(false));
    EXPECT_FALSE(Paused());
    // Pause needs a run in play, so on the menu the key is ignored as the focus loss is.
    Tap(SDLK_p);
    EXPECT_FALSE(Paused()) << "nothing to pause outside a run";
}

TEST_F(DesktopGame, ClickingThePauseOverlayResumesAndMainMenuBanksTheRun) {
    StartRun();
    Tap(SDLK_p);
    // The caption is no button; the click falls through to the overlay around it, which resumes.
    harness->Click("PauseOverlay/Caption");  // anywhere on the overlay
    EXPECT_FALSE(Paused());

    data().m_fCurScore = 250.0f;
    const float banked = data().m_playerData.m_fGrossScore;
    Tap(SDLK_p);
    harness->Click("PauseOverlay/Main");
    harness->Step(2);
    EXPECT_FALSE(data().m_bIsMovement);
    EXPECT_TRUE(harness->IsActive("UIMainPanel"));
    // Leaving through the pause banks the score in full, once.
    EXPECT_EQ(data().m_playerData.m_fGrossScore, banked + 250.0f);
    EXPECT_EQ(shell->settings().lastScore, 250.0f);
    EXPECT_EQ(shell->settings().bestScore, 250.0f);
    EXPECT_EQ(harness->Text("UIMainPanel/Scores"), "BEST 250     LAST 250");
}

TEST_F(DesktopGame, MuteFlipsTheSoundSwitchAndSavesIt) {
    const bool before = data().m_playerData.m_bIsVoice;
    Tap(SDLK_m);
    // Compared with the value before and not with a fixed one, so the test holds for either
    // default.
    EXPECT_EQ(data().m_playerData.m_bIsVoice, !before);
    // With the list open, its switch is what flips.
    harness->Click("UIMainPanel/Settings");
    // The switch in the list and the flag must go together; flipping one without the other would
    // leave the list showing the wrong state.
    Tap(SDLK_m);
    EXPECT_EQ(data().m_playerData.m_bIsVoice, before);
    Tap(SDLK_m);
    // The save is encrypted, so it is read, decrypted with the build's key and then parsed. After
    // three flips the flag is the opposite of where it started.
    const nlohmann::json save =
        nlohmann::json::parse(JsonSaver::RijndaelDecrypt(JsonSaver::ReadFile((harness->dataDir() / "GameInfo.txt").string()), BuildSettings::kSaveKey));
    EXPECT_EQ(save.at("m_bIsVoice").get<bool>(), !before) << "saved at once";
}

TEST_F(DesktopGame, ReboundKeysDoTheirActionAndTheOldKeysNothing) {
    // Read replaces the keys of the three actions named and reports whether the text was accepted.
    // It works on the live settings, so the new keys count from the next event on.
    ASSERT_TRUE(shell->settings().keys.Read(nlohmann::json::parse(R"({"back": ["Backspace"], "press": ["J"], "left": ["Q"]})")));
    harness->Click("UIMainPanel/Suit");
    // For each action the old key is tried first and has to do nothing, then the new one.
    Tap(SDLK_ESCAPE);
    EXPECT_TRUE(harness->IsActive("UISuitPanel")) << "Escape is no longer back";
    Tap(SDLK_BACKSPACE);
    EXPECT_FALSE(harness->IsActive("UISuitPanel"));
    Tap(SDLK_RETURN);
    EXPECT_FALSE(data().m_bIsMovement) << "Return no longer presses";
    Tap(SDLK_j);
    ASSERT_TRUE(data().m_bIsMovement) << "J plays";
    const float start = ShipX();
    Hold(SDLK_a, 20);
    EXPECT_EQ(ShipX(), start) << "A is no longer left";
    Hold(SDLK_q, 20);
    EXPECT_LT(ShipX(), start);
}

TEST_F(DesktopGame, FollowTheMouseIsOptInAndDrivesTheDrag) {
    StartRun();
    const float start = ShipX();
    // A hover is the pointer moving with no button down, which differs from the drag the game
    // itself listens to.
    Post(engine::InputEvent::Hover({start + 200.0f, 500.0f}));
    EXPECT_EQ(ShipX(), start) << "off by default: a plain hover moves nothing";
    shell->settings().followMouse = true;
    Post(engine::InputEvent::Hover({start + 200.0f, 500.0f}));
    // The ship's middle goes straight to the pointer's x; there is no speed limit as with the
    // keys.
    EXPECT_FLOAT_EQ(ShipX(), start + 200.0f);
    // A pointer far outside the screen leaves the ship at the edge, by the same limit as a drag.
    Post(engine::InputEvent::Hover({5000.0f, 500.0f}));
    EXPECT_NEAR(ShipX(), scene().screenSize().x - ShipHalfWidth(), 0.01f);
}

TEST_F(DesktopGame, F11AsksTheWindowForFullscreenOncePerPress) {
    EXPECT_FALSE(shell->TakeFullscreenToggle());
    Tap(SDLK_F11);
    EXPECT_TRUE(shell->TakeFullscreenToggle());
    // Taking the request also clears it, so the window switches once for each press.
    EXPECT_FALSE(shell->TakeFullscreenToggle());
    // The third argument marks a repeat sent while the key is held; without that distinction the
    // window would flip back and forth.
    Post(engine::InputEvent::Key(SDLK_F11, true, true));  // the keyboard's repeat
    EXPECT_FALSE(shell->TakeFullscreenToggle());
}

TEST_F(DesktopGame, TheMainScreensQuitButtonAsksTheShellToQuit) {
    // An empty line and not zeros, because no run has been banked yet.
    EXPECT_EQ(harness->Text("UIMainPanel/Scores"), "") << "no records before the first run";
    harness->Click("UIMainPanel/Quit");
    EXPECT_TRUE(shell->quitRequested());
}

// A game controller as SDL's virtual joystick: its buttons and stick reach the game the way a
// real pad's do, through the window's event handling, and it may come and go at any time.
class Gamepad : public DesktopGame {
protected:
    // Adds a real SDL window object to the headless game, since turning SDL's pad events into the
    // game's input is its job. The software renderer needs no graphics card.
    void SetUp() override {
        DesktopGame::SetUp();
        // SDL keeps a pad's events from a window without focus, which the dummy driver's
        // window never gets.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        engine::SdlAppConfig config;
        config.fontFile = harness->engine().config().assetsDir / blockshot::kFontPath;
        config.logicalSize = scene().screenSize();
        config.windowWidth = 270;
        config.windowHeight = 480;
        config.renderer = engine::RendererPreference::Software;
        window = std::make_unique<engine::SdlApp>(config);
        std::string error;
        ASSERT_TRUE(window->Init(error)) << error;
    }
    void TearDown() override {
        // The pad goes first because unplugging still pumps events through the window and steps
        // the harness; both must be alive for that.
        Unplug();
        window.reset();
        SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
        DesktopGame::TearDown();
    }

    // Attaches a virtual pad with the full set of a controller's axes and buttons, opens a handle
    // to drive it, and pumps once so the window hears of the new device.
    void Plug() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(index);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        // A device index can shift as pads come and go, while the instance id stays with this pad;
        // Unplug looks it up by that.
        padId = SDL_JoystickInstanceID(pad);
        Pump();
    }
    void Unplug() {
        // Nothing to do without a pad, so TearDown may call this whether or not the test plugged
        // one in.
        if (!pad) return;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == padId) SDL_JoystickDetachVirtual(i);
        }
        // Closes the test's own handle; the window has its own and drops it on the removal event
        // pumped below.
        SDL_JoystickClose(pad);
        pad = nullptr;
        Pump();
    }
    // What SDL has to say goes through the window as it would in the game, then a frame.
    void Pump(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Makes SDL turn the state set on the virtual pad into events, which the loop below
            // hands to the window before the frame runs.
            SDL_JoystickUpdate();
            SDL_Event event;
            while (SDL_PollEvent(&event)) window->HandleEvent(event, scene(), &harness->engine().events());
            harness->Step();
        }
    }
    void Button(SDL_GameControllerButton button, bool down) {
        // Sets the state alone; the event comes from the pump that follows.
        SDL_JoystickSetVirtualButton(pad, button, down ? 1 : 0);
        Pump();
    }
    void Press(SDL_GameControllerButton button) {
        Button(button, true);
        Button(button, false);
    }
    // Takes SDL's raw range, -32768 for full left to 32767 for full right, with 0 as the middle.
    void Stick(Sint16 x) {
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, x);
        Pump();
    }

    std::unique_ptr<engine::SdlApp> window;
    SDL_Joystick* pad = nullptr;
    SDL_JoystickID padId = -1;
};

TEST_F(Gamepad, DpadStickABAndStartPlayAndAPadComesAndGoesAtAnyTime) {
    EXPECT_EQ(window->controllers().count(), 0u);
    Plug();
    ASSERT_EQ(window->controllers().count(), 1u) << "a pad plugged in is opened at once";

    Press(SDL_CONTROLLER_BUTTON_A);  // nothing pointed at: PLAY
    ASSERT_TRUE(data().m_bIsMovement);
    const float start = ShipX();
    Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    Pump(10);
    Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    const float afterDpad = ShipX();
    EXPECT_GT(afterDpad, start) << "the d-pad steers";
    Pump(5);
    // The position was taken after the release was pumped, so any further movement would be
    // steering that did not stop.
    EXPECT_EQ(ShipX(), afterDpad) << "and stops when let go";
    // Full deflection to the left, the lowest value the axis can have.
    Stick(-32768);
    Pump(10);
    Stick(0);
    const float afterStick = ShipX();
    EXPECT_LT(afterStick, afterDpad) << "so does the stick";
    Pump(5);
    EXPECT_EQ(ShipX(), afterStick);

    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(Paused());
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(Paused());
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(Paused()) << "B in a run pauses it";
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // Resume, then Main menu
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(FocusedName(), "Main");
    Press(SDL_CONTROLLER_BUTTON_A);
    // Two frames for the run to be closed and the menu to come up.
    harness->Step(2);
    EXPECT_FALSE(data().m_bIsMovement);
    EXPECT_TRUE(harness->IsActive("UIMainPanel"));

    // Out and back in: nothing is left open, and the new pad works as the first did.
    Unplug();
    EXPECT_EQ(window->controllers().count(), 0u);
    Plug();
    EXPECT_EQ(window->controllers().count(), 1u);
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    // Nothing is pointed at yet, so the first arrow picks the first control in reading order.
    EXPECT_EQ(FocusedName(), "Quit");
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(harness->IsActive("QuitDialog")) << "B on the menu asks whether to quit";
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(harness->IsActive("QuitDialog"));
}

// The README's pictures of the desktop's additions, written only when BLOCKSHOT_SCREENSHOT_DIR
// names a folder.
TEST_F(DesktopGame, Screenshots) {
    const char* folder = std::getenv("BLOCKSHOT_SCREENSHOT_DIR");
    // Without the variable the test is reported as skipped, neither passed nor failed, and no file
    // is touched.
    if (!folder) GTEST_SKIP() << "set BLOCKSHOT_SCREENSHOT_DIR to write the pictures";
    const std::filesystem::path dir(folder);
    std::filesystem::create_directories(dir);
    // Draws the current scene into a named file in the folder. A failed write is recorded, but the
    // ASSERT leaves just this lambda, so the remaining pictures are still tried.
    auto shoot = [&](const char* name) {
        engine::HeadlessCanvas canvas(harness->engine().config().assetsDir / blockshot::kFontPath,
                                      harness->engine().config().screenSize);
        ASSERT_TRUE(canvas.renderer().SavePng(scene(), (dir / name).string()));
    };

    StartRun();
    harness->AdvanceSeconds(1.5f);
    Hold(SDLK_RIGHT, 12);
    Tap(SDLK_ESCAPE);
    shoot("pause.png");
    Tap(SDLK_ESCAPE);
    // Two runs with different scores, the higher one first, so the menu's picture shows a best
    // score that is not also the last.
    data().m_fCurScore = 1840.0f;
    Tap(SDLK_p);
    harness->Click("PauseOverlay/Main");  // the best run
    harness->Step(2);
    StartRun();
    data().m_fCurScore = 615.0f;
    Tap(SDLK_p);
    harness->Click("PauseOverlay/Main");  // and the last one
    harness->Step(2);
    shoot("menu.png");
    Tap(SDLK_ESCAPE);
    shoot("quit.png");
    Tap(SDLK_ESCAPE);
    harness->Click("UIMainPanel/Volume");
    // The first Tab points at the music slider, and three presses to the left bring it to 70%, so
    // the picture shows the ring and a level below full.
    Tap(SDLK_TAB);
    Tap(SDLK_LEFT);
    Tap(SDLK_LEFT);
    Tap(SDLK_LEFT);
    shoot("volume.png");
}

}  // namespace
}  // namespace blockshot
