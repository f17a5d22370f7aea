/*
 * Boots the game for a test, drives it with presses and stepped frames, and reads the outcome back
 * from scene nodes, the save file or drawn pictures. The constructor puts a save in place before
 * the main scene loads; after that a test posts input, steps frames so that the game takes it in,
 * and then looks at the result. The scene belongs to the harness held here, while the game data
 * and the panel manager are reached as singletons. That shared state is why class-wide state is
 * reset both before the boot and after the harness is gone.
 */
#include "ScreenGame.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "BuildSettings.h"
#include "GameComponents.h"
#include "GameIdentity.h"
#include "ResetClassWideState.h"
#include "ads/ADS.h"
#include "core/GameDataManager.h"
#include "core/SuitData.h"
#include "persistence/JsonSaver.h"
#include "platform/ads/LocalRewardedVideoService.h"
#include "platform/app/Engine.h"
#include "platform/app/render/HeadlessCanvas.h"
#include "platform/app/render/Renderer.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/SuitUnit.h"
#include "screens/UIPanelManager.h"
#include "screens/UISuitPanel.h"
#include <stdexcept>

namespace blockshot::test {

ScreenGame::ScreenGame(ScreenGameOptions options) {
    ResetClassWideState();
    HarnessOptions harness;
    harness.date = options.date;
    harness.screenSize = options.screenSize;
    harness.registerComponents = RegisterGameComponents;
    m_harness = std::make_unique<SceneHarness>(std::move(harness));
    // An empty string writes no file, so the game then starts in its fresh folder as on a first
    // launch. A save has to be in place before the main scene loads.
    if (!options.saveJson.empty()) WriteSave(m_harness->dataDir(), options.saveJson);
    m_harness->engine().LoadMainScene();
    m_harness->Step();
}

ScreenGame::~ScreenGame() {
    // The harness goes first, while the class-wide state still stands; the reset then also clears
    // whatever the teardown left behind.
    m_harness.reset();
    ResetClassWideState();
}

GameDataManager& ScreenGame::data() { return *GameDataManager::Instance(); }
engine::LocalRewardedVideoService& ScreenGame::ads() { return m_harness->engine().ads(); }
engine::Device& ScreenGame::device() { return m_harness->engine().device(); }

bool ScreenGame::Interactable(std::string_view path) const {
    const engine::GameObject* node = m_harness->Find(path);
    if (!node) {
        // ADD_FAILURE marks the test failed but lets it run on, so the false returned here is a
        // filler and not an answer about the node.
        ADD_FAILURE() << "no node " << path;
        return false;
    }
    return InteractableNode(*node);
}

bool ScreenGame::InteractableNode(const engine::GameObject& node) const {
    const engine::Selectable* control = node.GetComponent<engine::Selectable>();
    if (!control) {
        ADD_FAILURE() << "no control on " << node.name();
        return false;
    }
    return control->interactable();
}

std::string ScreenGame::TextOf(const engine::GameObject& node) const {
    const engine::Text* text = node.GetComponent<engine::Text>();
    if (!text) {
        ADD_FAILURE() << "no Text on " << node.name();
        return {};
    }
    return text->text();
}

// The midpoint of two opposite corners is the centre: (100, 200) and (300, 260) give (200, 230).
// Down and Up are posted together at that one point and the single step handles both. An inactive
// node is reported, yet the press is still sent to where it lies.
void ScreenGame::ClickNode(const engine::GameObject& node) {
    EXPECT_TRUE(node.activeInHierarchy()) << node.name() << " is inactive";
    engine::Vector2 corners[4];
    node.transform().WorldCorners(corners);
    const engine::Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    engine::EventSystem& events = m_harness->engine().events();
    events.PostPointer({engine::PointerKind::Down, centre, 0});
    events.PostPointer({engine::PointerKind::Up, centre, 0});
    Step();
}

engine::GameObject& ScreenGame::SuitCell(std::string_view suitName) {
    UIPanelManager* screens = UIPanelManager::Instance();
    auto* screen = screens ? dynamic_cast<UISuitPanel*>(screens->getUI(EUiId::ID_SuitPanel)) : nullptr;
    if (screen) {
        for (SuitUnit* unit : screen->suitUnits()) {
            if (unit->m_suitData && unit->m_suitData->name == suitName) return unit->gameObject();
        }
    }
    // A reference cannot stand for "none", so after the failure is recorded the throw ends the
    // test.
    ADD_FAILURE() << "no suit cell " << suitName;
    throw std::runtime_error("no suit cell");
}

void ScreenGame::ClickSuit(std::string_view suitName) {
    engine::GameObject* button = SuitCell(suitName).Find("Btn");
    ASSERT_NE(button, nullptr);
    ClickNode(*button);
}

void ScreenGame::PlayRunUntilDeath(float score) {
    Click("UIMainPanel/Game");
    GameDataManager& game = data();
    // Set after the press, so that what the press does to start a run cannot overwrite the attack
    // or the score.
    game.m_iBulletAttack = 0;
    game.m_fCurScore = score;
    // At 60 frames a second this is at most 480 frames; it stops at the first frame that leaves
    // the movement flag down, so a caller who needs the end screen settled steps further.
    for (int frame = 0; frame < 60 * 8 && game.m_bIsMovement; ++frame) Step();
    ASSERT_FALSE(game.m_bIsMovement) << "no block came down onto the shooter";
}

// The result points into `save`, so the caller must keep the parsed save in a variable for as long
// as the entry is used.
const nlohmann::json& ScreenGame::SavedEntry(const nlohmann::json& save, const char* list, std::string_view name) {
    for (const nlohmann::json& entry : save.at(list)) {
        if (entry.at("name") == name) return entry;
    }
    ADD_FAILURE() << "no saved entry " << name << " in " << list;
    // Static, so that the reference returned for a missing entry stays valid after the call.
    static const nlohmann::json none = nlohmann::json::object();
    return none;
}

void ScreenGame::LoadVideo() {
    ads().LoadNow();
    Step();
}

void ScreenGame::WatchVideo(bool toTheEnd) {
    if (toTheEnd) ads().Earn();
    ads().CloseNow();
    Step();
}

nlohmann::json ScreenGame::ReadSave() const {
    const std::filesystem::path file = m_harness->dataDir() / "GameInfo.txt";
    // Uses the same key as WriteSave, so what one writes the other can read. Text that is not JSON
    // makes parse throw, which ends the test.
    return nlohmann::json::parse(JsonSaver::RijndaelDecrypt(JsonSaver::ReadFile(file.string()), BuildSettings::kSaveKey));
}

void ScreenGame::WriteSave(const std::filesystem::path& dataDir, const std::string& json) {
    const std::filesystem::path file = dataDir / "GameInfo.txt";
    JsonSaver::WriteFileAtomically(file.string(), JsonSaver::RijndaelEncrypt(json, BuildSettings::kSaveKey));
}

void ScreenGame::Screenshot(const std::filesystem::path& file) {
    // A new canvas for each picture, so no pixels of an earlier frame are carried into it.
    engine::HeadlessCanvas canvas(m_harness->engine().config().assetsDir / blockshot::kFontPath,
                                  m_harness->engine().config().screenSize);
    ASSERT_TRUE(canvas.renderer().SavePng(m_harness->scene(), file.string())) << file;
}

// Takes one picture with the node and one without it and compares the pixels inside its rect. No
// frame is stepped in between, so nothing else gets to move. A rect that is empty or off the
// screen compares no pixels and gives true, so callers check the node's size first.
bool ScreenGame::DrawsNothing(engine::GameObject& node) {
    const std::filesystem::path shown = rendertest::TempPng("node-shown");
    const std::filesystem::path hidden = rendertest::TempPng("node-hidden");
    Screenshot(shown);
    node.SetActive(false);
    Screenshot(hidden);
    node.SetActive(true);
    const rendertest::Png with(shown);
    const rendertest::Png without(hidden);
    std::filesystem::remove(shown);
    std::filesystem::remove(hidden);
    if (!with.ok() || !without.ok()) {
        ADD_FAILURE() << "no screenshot";
        return false;
    }
    engine::Vector2 corners[4];
    node.transform().WorldCorners(corners);
    // Rounded outwards so that partly covered pixels count, then cut to the picture: 10.4 to 20.2
    // checks columns 10 to 20.
    const int left = std::max(0, static_cast<int>(std::floor(corners[0].x)));
    const int right = std::min(with.width(), static_cast<int>(std::ceil(corners[2].x)));
    // World y runs up, the file's rows down.
    const int top = std::max(0, with.height() - static_cast<int>(std::ceil(corners[2].y)));
    // In a picture 1920 high, a node from y 100.5 to 300.2 covers rows 1619 up to, but not
    // including, 1820.
    const int bottom = std::min(with.height(), with.height() - static_cast<int>(std::floor(corners[0].y)));
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const rendertest::Rgb a = with.At(x, y);
            const rendertest::Rgb b = without.At(x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b) return false;
        }
    }
    return true;
}

}  // namespace blockshot::test
