// Every screen at every phone and tablet shape the game meets: the texts and controls a
// player reads and presses lie on the screen and clear of each other. The UI scales by the
// screen's width, so a short screen (a 3:4 tablet) has far less height than the 9:16 it is
// laid out for. With BLOCKSHOT_SCREENSHOT_DIR set, each screen is written there as a PNG.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "FeelGame.h"
#include "GameIdentity.h"
#include "challenge/BoardClient.h"
#include "challenge/ChallengeScreens.h"
#include "challenge/DetailLines.h"
#include "challenge/NameEntry.h"
#include "core/AttributeData.h"
#include "core/Define.h"
#include "core/GameDataManager.h"
#include "core/SuitData.h"
#include "gameplay/BulletMove.h"
#include "gameplay/PlayerMove.h"
#include "platform/ads/LocalRewardedVideoService.h"
#include "platform/app/render/FontSet.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/SuitUnit.h"
#include "screens/UIPanelManager.h"
#include "screens/UISuitPanel.h"
#include "support/FakeBoardTransport.h"

namespace blockshot::test {
namespace {

namespace fs = std::filesystem;

struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.x0 << "," << b.y0 << " .. " << b.x1 << "," << b.y1 << "]";
}

Box RectOf(const engine::GameObject& node) {
    engine::Vector2 c[4];
    node.transform().WorldCorners(c);
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

std::string PathOf(const engine::GameObject& node) {
    return node.parent() ? PathOf(*node.parent()) + "/" + node.name() : node.name();
}

bool Below(const engine::GameObject& node, const engine::GameObject& ancestor) {
    for (const engine::GameObject* up = node.parent(); up; up = up->parent()) {
        if (up == &ancestor) return true;
    }
    return false;
}

// Whether `a` is drawn before `b`: the tree is drawn in order, a parent before its children.
bool DrawnBefore(const engine::GameObject& a, const engine::GameObject& b) {
    std::vector<const engine::GameObject*> upA, upB;
    for (const engine::GameObject* up = &a; up; up = up->parent()) upA.insert(upA.begin(), up);
    for (const engine::GameObject* up = &b; up; up = up->parent()) upB.insert(upB.begin(), up);
    std::size_t i = 0;
    while (i < upA.size() && i < upB.size() && upA[i] == upB[i]) ++i;
    if (i == upA.size() || i == upB.size()) return upA.size() < upB.size();
    return upA[i]->siblingIndex() < upB[i]->siblingIndex();
}

float GroupAlpha(const engine::GameObject& node) {
    float alpha = 1.0f;
    for (const engine::GameObject* up = &node; up; up = up->parent()) {
        if (const auto* group = up->GetComponent<engine::CanvasGroup>()) alpha *= group->alpha();
    }
    return alpha;
}

// What a player reads or presses: a control's rect, or the box a label's string is drawn in
// (its measured width and line height placed by its alignment, as the renderer places it).
struct Item {
    const engine::GameObject* node;
    Box box;
};

class Inspector {
public:
    explicit Inspector(FeelGame& game) : m_game(game), m_fonts(game.harness().engine().config().assetsDir / kFontPath) {}

    // The items under `roots`, leaving out the subtrees of `skip` (a field whose blocks move
    // through everything).
    std::vector<Item> Items(const std::vector<std::string>& roots, const std::vector<std::string>& skip = {}) {
        std::vector<const engine::GameObject*> skipped;
        for (const std::string& path : skip) skipped.push_back(&m_game.Node(path));
        std::vector<Item> items;
        for (const std::string& path : roots) Collect(m_game.Node(path), skipped, items);
        return items;
    }

    // What a pop-up's plate leaves to be seen: what is drawn before it and lies wholly under
    // it is hidden, and a control or text it hides only in part is a fault of its own.
    std::vector<Item> Uncovered(std::vector<Item> items, const engine::GameObject& plate) {
        const Box cover = RectOf(plate);
        std::erase_if(items, [&](const Item& item) {
            if (Below(*item.node, plate) || !DrawnBefore(*item.node, plate) || !item.box.Overlaps(cover)) return false;
            const Box& b = item.box;
            EXPECT_TRUE(cover.x0 <= b.x0 && b.x1 <= cover.x1 && cover.y0 <= b.y0 && b.y1 <= cover.y1)
                << PathOf(*item.node) << " " << b << " shows in part from under " << PathOf(plate) << " " << cover;
            return true;
        });
        return items;
    }

    // Every item on the screen; no two overlap unless one holds the other (a label on its
    // own button).
    void ExpectClear(const std::string& screen, const std::vector<Item>& items) {
        const engine::Vector2 size = m_game.scene().screenSize();
        const Box whole{0.0f, 0.0f, size.x, size.y};
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Box& a = items[i].box;
            EXPECT_TRUE(whole.x0 <= a.x0 && a.x1 <= whole.x1 && whole.y0 <= a.y0 && a.y1 <= whole.y1)
                << screen << ": " << PathOf(*items[i].node) << " " << a << " runs off the screen";
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                if (Below(*items[i].node, *items[j].node) || Below(*items[j].node, *items[i].node)) continue;
                EXPECT_FALSE(a.Overlaps(items[j].box))
                    << screen << ": " << PathOf(*items[i].node) << " " << a << " overlaps " << PathOf(*items[j].node) << " " << items[j].box;
            }
        }
    }

    // On a phone's shape, every label's font is at least `kMinimumCssPixels` as a 390-wide
    // phone's page shows it: the UI scales by the screen's width, so that is the same share of
    // any phone's width. A 3:4 tablet's page is twice as wide and has room to spare.
    void ExpectReadable(const std::string& screen, const std::vector<Item>& items) {
        const engine::Vector2 size = m_game.scene().screenSize();
        if (size.y < size.x * kPhoneShape) return;
        const float cssPerPixel = kPhoneCssWidth / size.x;
        for (const Item& item : items) {
            const auto* text = item.node->GetComponent<engine::Text>();
            if (!text || item.node->GetComponent<engine::Selectable>()) continue;
            const float css = static_cast<float>(text->FittedFontSize(m_fonts)) * text->transform().lossyScale().y * cssPerPixel;
            EXPECT_GE(css, kMinimumCssPixels) << screen << ": " << PathOf(*item.node) << " \"" << text->text() << "\" is drawn at "
                                              << css << " CSS px on a 390-wide phone";
        }
    }

    static constexpr float kPhoneShape = 16.0f / 9.0f;
    static constexpr float kPhoneCssWidth = 390.0f;
    static constexpr float kMinimumCssPixels = 12.5f;

private:
    void Collect(const engine::GameObject& node, const std::vector<const engine::GameObject*>& skipped, std::vector<Item>& items) {
        if (!node.activeInHierarchy() || GroupAlpha(node) <= 0.0f) return;
        for (const engine::GameObject* skip : skipped) {
            if (skip == &node) return;
        }
        if (node.GetComponent<engine::Selectable>()) {
            items.push_back({&node, RectOf(node)});
        } else if (const auto* text = node.GetComponent<engine::Text>();
                   text && text->enabled() && !text->text().empty() && text->drawColor().a > 0.0f) {
            items.push_back({&node, InkOf(*text)});
        }
        for (std::size_t i = 0; i < node.childCount(); ++i) Collect(*node.child(i), skipped, items);
    }

    Box InkOf(const engine::Text& text) {
        const engine::Vector2 ink = m_fonts.Measure(text.DrawnText(m_fonts), text.FittedFontSize(m_fonts));
        const engine::RectTransform& rect = text.transform();
        const engine::Vector3 scale = rect.lossyScale();
        const Box r = RectOf(text.gameObject());
        const float w = ink.x * scale.x;
        // The line's height less the font's leading above and below the letters.
        const float h = ink.y * scale.y * 0.76f;
        const float left = r.x0 + (r.x1 - r.x0 - w) * engine::HorizontalFraction(text.alignment());
        const float line = ink.y * scale.y;
        const float top = r.y1 - (r.y1 - r.y0 - line) * engine::VerticalFractionFromTop(text.alignment()) - line * 0.12f;
        return {left, top - h, left + w, top};
    }

    FeelGame& m_game;
    engine::FontSet m_fonts;
};

// Ten players, two of them with the longest names the board takes.
constexpr const char* kBoard = R"({"day":"2026-12-26","top":[
    {"id":1,"place":1,"name":"WWWWWWWWWWWWWWWW","score":91200,"frames":1},
    {"id":2,"place":2,"name":"Zoë & co","score":80400,"frames":1},
    {"id":3,"place":3,"name":"Ana","score":7700,"frames":1},
    {"id":4,"place":4,"name":"Mateusz Kowalski","score":6100,"frames":1},
    {"id":5,"place":5,"name":"Di","score":5000,"frames":1},
    {"id":6,"place":6,"name":"Kai","score":4200,"frames":1},
    {"id":7,"place":7,"name":"Lotte","score":3300,"frames":1},
    {"id":8,"place":8,"name":"Noor","score":2100,"frames":1},
    {"id":9,"place":9,"name":"Ravi","score":1500,"frames":1},
    {"id":10,"place":10,"name":"Sam","score":900,"frames":1}],
    "player":{"id":3,"place":3,"name":"Ana","score":7700,"frames":1}})";

struct ScreenCase {
    engine::Vector2 screen;
    FeelControls controls;
};

std::string CaseName(const ScreenCase& c) {
    return std::to_string(static_cast<int>(c.screen.x)) + "x" + std::to_string(static_cast<int>(c.screen.y)) +
           (c.controls == FeelControls::Desktop ? "-desktop" : "-touch");
}

class ScreensFit : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        const ScreenCase& c = GetParam();
        auto transport = std::make_unique<FakeBoardTransport>();
        m_transport = transport.get();
        m_board = std::make_unique<BoardClient>(std::move(transport));
        // With the day's board, as the desktop and the phone's page both show it.
        m_game = std::make_unique<FeelGame>(FeelOptions{c.screen, 7, R"({"bestScore": 500, "lastScore": 120})", m_board.get(), c.controls});
        AnswerBoard();
        m_inspect = std::make_unique<Inspector>(*m_game);
        if (const char* folder = std::getenv("BLOCKSHOT_SCREENSHOT_DIR")) {
            m_shots = fs::path(folder) / "fit";
            fs::create_directories(m_shots);
        }
    }

    void AnswerBoard() {
        while (m_transport->open() > 0) m_transport->Answer(200, kBoard);
        m_board->Poll();
        m_game->Step();
    }

    void Check(const std::string& screen, const std::vector<std::string>& roots, const std::vector<std::string>& skip = {}) {
        const std::vector<Item> items = m_inspect->Items(roots, skip);
        m_inspect->ExpectClear(screen, items);
        ExpectReadable(screen, items);
        Shoot(screen);
    }

    // A screen with a pop-up open over it: what the pop-up's plate hides is not read.
    void CheckUnder(const std::string& screen, const std::string& root, const std::string& plate) {
        const std::vector<Item> items = m_inspect->Uncovered(m_inspect->Items({root}), game().Node(plate));
        m_inspect->ExpectClear(screen, items);
        ExpectReadable(screen, items);
        Shoot(screen);
    }

    // The logo's art carries a row of coloured blocks: a control on it reads as part of the
    // art (a button beside the blocks looked like a level meter).
    void ExpectControlsOffTheLogo(const std::string& screen) {
        for (const char* path : {"UIMainPanel/Logo", "UIMainPanel/Christmas"}) {
            const engine::GameObject& logo = game().Node(path);
            if (!logo.activeInHierarchy()) continue;
            const Box art = RectOf(logo);
            for (const Item& item : m_inspect->Items({"UIMainPanel"})) {
                if (!item.node->GetComponent<engine::Selectable>()) continue;
                EXPECT_FALSE(item.box.Overlaps(art))
                    << screen << ": " << PathOf(*item.node) << " " << item.box << " lies on the logo " << art;
            }
        }
    }

    void ExpectNoTextTwice(const std::string& screen, const std::vector<Item>& items) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto* a = items[i].node->GetComponent<engine::Text>();
            for (std::size_t j = i + 1; a && j < items.size(); ++j) {
                const auto* b = items[j].node->GetComponent<engine::Text>();
                EXPECT_FALSE(b && a->text() == b->text())
                    << screen << ": " << PathOf(*items[i].node) << " and " << PathOf(*items[j].node) << " both say \"" << a->text() << "\"";
            }
        }
    }

    // The desktop's own window controls never show on a phone's page.
    void ExpectReadable(const std::string& screen, const std::vector<Item>& items) {
        if (GetParam().controls == FeelControls::Touch) m_inspect->ExpectReadable(screen, items);
    }

    void Shoot(const std::string& screen) {
        if (!m_shots.empty()) m_game->Screenshot(m_shots / (CaseName(GetParam()) + "-" + screen + ".png"));
    }

    void Tap(int key) {
        for (const bool down : {true, false}) {
            m_game->harness().engine().events().Post(engine::InputEvent::Key(key, down));
            m_game->Step();
        }
    }

    FeelGame& game() { return *m_game; }
    SceneHarness& harness() { return m_game->harness(); }

    FakeBoardTransport* m_transport = nullptr;
    std::unique_ptr<BoardClient> m_board;
    std::unique_ptr<FeelGame> m_game;
    std::unique_ptr<Inspector> m_inspect;
    fs::path m_shots;
};

TEST_P(ScreensFit, EveryScreensTextsAndControlsLieOnTheScreenClearOfEachOther) {
    const bool desktop = GetParam().controls == FeelControls::Desktop;
    Check("main", {"UIMainPanel"});
    ExpectControlsOffTheLogo("main");

    if (desktop) {
        // The keyboard's ring goes round the control it is on, whatever the screen's scale.
        Tap(SDLK_TAB);
        const Box ring = RectOf(game().Node("UIMainPanel/FocusPlate"));
        const engine::Vector2 centre{(ring.x0 + ring.x1) * 0.5f, (ring.y0 + ring.y1) * 0.5f};
        bool found = false;
        for (const Item& item : m_inspect->Items({"UIMainPanel"})) {
            const Box& b = item.box;
            if (!item.node->GetComponent<engine::Selectable>() || centre.x < b.x0 || b.x1 < centre.x || centre.y < b.y0 || b.y1 < centre.y) {
                continue;
            }
            found = true;
            // Round the button's drawn shape, a little outside it: at least as wide and tall.
            EXPECT_GE(ring.x1 - ring.x0, b.x1 - b.x0) << "ring " << ring << " round " << PathOf(*item.node) << " " << b;
            EXPECT_GE(ring.y1 - ring.y0, (b.y1 - b.y0) * 0.9f) << "ring " << ring << " round " << PathOf(*item.node) << " " << b;
        }
        EXPECT_TRUE(found) << "the ring " << ring << " is on no control";
    }

    harness().Click("UIMainPanel/Settings");
    game().Step();
    // The list opens down over VOLUME, which lies hidden under it.
    CheckUnder("settings", "UIMainPanel", "UIMainPanel/Settings/Dropdown List");
    // The board's NAME is in the list: the name card it opens, with the widest name it takes.
    EXPECT_TRUE(harness().IsActive("UIMainPanel/Settings/Dropdown List/Name"));
    if (desktop) {
        harness().Click("UIMainPanel/Settings/Dropdown List/Name");
        game().Step();
        ASSERT_TRUE(harness().IsActive("NameEntry"));
        game().Node("NameEntry/Field/Text").GetComponent<engine::Text>()->SetText("WWWWWWWWWWWWWWWW");
        game().Step();
        Check("name", {"NameEntry"});
        harness().Click("NameEntry/Cancel");
        game().Step();
    }
    harness().Click("UIMainPanel/Settings");
    game().Step();

    harness().Click("UIMainPanel/Attribute");
    game().Step();
    Check("upgrades", {"UIAttributePanel"});
    harness().Click("UIAttributePanel/Panel/Close");
    game().Step();
    // The longest effect lines: levels that give the ship nothing more, and a save at the
    // largest level there is.
    std::vector<AttributeData>& rows = game().data().m_listAttributeData;
    const std::vector<AttributeData> fresh = rows;
    for (AttributeData& row : rows) row.level = row.name == Define::SpeedName ? 11 : row.name == Define::CritName ? 2 : std::numeric_limits<std::int32_t>::max() - 1;
    harness().Click("UIMainPanel/Attribute");
    game().Step();
    Check("upgrades-levelled", {"UIAttributePanel"});
    harness().Click("UIAttributePanel/Panel/Close");
    game().Step();
    rows = fresh;

    harness().Click("UIMainPanel/Suit");
    game().Step();
    Check("suits", {"UISuitPanel"});
    harness().Click("UISuitPanel/Panel/Paging/Weapon");
    game().Step();
    Check("suits-bullets", {"UISuitPanel"});
    harness().Click("UISuitPanel/Panel/Paging/Shooter");
    game().Step();
    // A suit that is still locked opens the tips.
    auto* suits = dynamic_cast<UISuitPanel*>(UIPanelManager::Instance()->getUI(EUiId::ID_SuitPanel));
    ASSERT_NE(suits, nullptr);
    for (SuitUnit* unit : suits->suitUnits()) {
        if (unit->m_suitData->deblocking) continue;
        const Box button = RectOf(*unit->gameObject().Find("Btn"));
        const engine::Vector2 centre{(button.x0 + button.x1) * 0.5f, (button.y0 + button.y1) * 0.5f};
        harness().engine().events().PostPointer({engine::PointerKind::Down, centre, 0});
        harness().engine().events().PostPointer({engine::PointerKind::Up, centre, 0});
        break;
    }
    game().Step();
    ASSERT_TRUE(harness().IsActive("UITipsPanel"));
    Check("tips", {"UITipsPanel"});
    harness().Click("UITipsPanel/Panel/Close");
    harness().Click("UISuitPanel/Panel/Close");
    game().Step();

    // A record run offered the video, then the main screen that says so, under the board.
    game().harness().engine().ads().LoadNow();
    game().Step();
    game().DieWithScore(700.0f);
    game().Step();
    ASSERT_TRUE(harness().IsActive("UIEndPanel/Panel/NewBest"));
    Check("end", {"UIEndPanel"});
    harness().Click("UIEndPanel/Panel/Main");
    game().Step();
    AnswerBoard();
    ASSERT_TRUE(harness().IsActive("UIMainPanel/NewBest"));
    Check("main-new-best", {"UIMainPanel"});
    ExpectControlsOffTheLogo("main-new-best");

    if (desktop) {
        Tap(SDLK_ESCAPE);
        Check("quit", {"QuitDialog"});
        Tap(SDLK_ESCAPE);
        harness().Click("UIMainPanel/Volume");
        game().Step();
        Check("volume", {"VolumePanel"});
        Tap(SDLK_ESCAPE);
    }

    // A run with both power-up timers and a worn shot suit's, and the first-run hint.
    game().StartRun();
    PlayerMove& ship = game().ship();
    const float now = game().scene().clock().time();
    ship.m_bIsAddAttack = true;
    ship.m_addAttackTime = now;
    ship.m_bIsAddSpeed = true;
    ship.m_addSpeedTime = now;
    ship.m_bIsSuitWeapon = true;
    ship.m_fSuitWeaponTime = now;
    BulletMove::m_suitDeploy.sprite = game().scene().services().resources->LoadSprite("201");
    game().data().m_fCurScore = 1840.0f;
    game().Step(2);
    Check("run", {"UIGamePanel"}, {"UIGamePanel/Game"});
    // Past the best of 500: the plate says so once, without the score a second time.
    EXPECT_EQ(harness().Text("UIGamePanel/Hud/BestCaption") + " " + harness().Text("UIGamePanel/Hud/Best"), "NEW BEST");
    ExpectNoTextTwice("run", m_inspect->Items({"UIGamePanel"}, {"UIGamePanel/Game"}));

    if (desktop) {
        Tap(SDLK_p);
    } else {
        harness().Click("UIGamePanel/Hud/Pause");
        game().Step();
    }
    ASSERT_TRUE(harness().IsActive("PauseOverlay"));
    Check("pause", {"PauseOverlay"});
}

// A daily try always plays on the reference screen, so its cards are laid out for that one:
// the end card with SUBMIT, NAME and the board's longest answer on its lines, and the name card
// with its problem line.
TEST(DailyCardsFit, TheEndCardsAnswerAndTheNameCardStayClearOfEachOther) {
    FeelGame game({{1080.0f, 1920.0f}, 7, "", nullptr, FeelControls::Desktop});
    Inspector inspect(game);
    ChallengeScreens::EndActions actions;
    actions.submit = [] {};
    actions.again = [] {};
    actions.main = [] {};
    actions.name = [] {};
    engine::GameObject& card = ChallengeScreens::ShowEnd(game.scene(), {2026, 12, 26}, 91234567.0, 99876543.0, actions);
    card.Find("Status")->GetComponent<engine::Text>()->SetText("THE BOARD CANNOT BE REACHED");
    const auto lines =
        DetailLines("the try was not played as sent: it ends at frame 1234567 with 91234567 points, not at 1234568 with 91234568");
    for (std::size_t i = 0; i < lines.size(); ++i) card.Find(kDetailNames[i])->GetComponent<engine::Text>()->SetText(lines[i]);
    game.Step();
    ASSERT_TRUE(game.harness().IsActive("DailyEnd/Submit"));
    ASSERT_TRUE(game.harness().IsActive("DailyEnd/Name"));
    // The page shows the card on a phone too: its lines at a phone's reading size.
    inspect.ExpectClear("daily end", inspect.Items({"DailyEnd"}));
    inspect.ExpectReadable("daily end", inspect.Items({"DailyEnd"}));
    const char* folder = std::getenv("BLOCKSHOT_SCREENSHOT_DIR");
    if (folder) {
        fs::create_directories(fs::path(folder) / "fit");
        game.Screenshot(fs::path(folder) / "fit" / "1080x1920-daily-end.png");
    }
    card.SetActive(false);

    NameEntry& entry = NameEntry::Build(game.scene(), [](const std::string&) {}, [] {});
    entry.Open("");
    entry.Ok();  // no name yet: the card stays up and says why
    ASSERT_TRUE(game.harness().IsActive("NameEntry"));
    ASSERT_FALSE(game.harness().Text("NameEntry/Problem").empty());
    // The widest name it takes, as it would stand typed.
    game.Node("NameEntry/Field/Text").GetComponent<engine::Text>()->SetText("WWWWWWWWWWWWWWWW");
    game.Step();
    inspect.ExpectClear("name card", inspect.Items({"NameEntry"}));
    if (folder) game.Screenshot(fs::path(folder) / "fit" / "1080x1920-name-card.png");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreensFit,
                         ::testing::Values(ScreenCase{{1080.0f, 1920.0f}, FeelControls::Desktop},
                                           ScreenCase{{1170.0f, 2532.0f}, FeelControls::Desktop},
                                           ScreenCase{{1080.0f, 2520.0f}, FeelControls::Desktop},
                                           ScreenCase{{1536.0f, 2048.0f}, FeelControls::Desktop},
                                           ScreenCase{{1200.0f, 1600.0f}, FeelControls::Desktop},
                                           ScreenCase{{720.0f, 1280.0f}, FeelControls::Desktop},
                                           ScreenCase{{1080.0f, 1920.0f}, FeelControls::Touch},
                                           ScreenCase{{1170.0f, 2532.0f}, FeelControls::Touch},
                                           ScreenCase{{1080.0f, 2520.0f}, FeelControls::Touch},
                                           ScreenCase{{1536.0f, 2048.0f}, FeelControls::Touch},
                                           ScreenCase{{1200.0f, 1600.0f}, FeelControls::Touch},
                                           ScreenCase{{720.0f, 1280.0f}, FeelControls::Touch}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             std::string name = CaseName(info.param);
                             for (char& ch : name) {
                                 if (ch == '-') ch = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace blockshot::test
