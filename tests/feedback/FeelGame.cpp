/*
 * Runs the game inside the test process, on a scene harness with its own data folder, and offers
 * the steps a test needs: start a run, hit a block, lose with a given score, read back the files.
 * The constructor loads the main scene and adds the desktop parts chosen in the options; later
 * calls act on that one scene. State kept in statics is reset at both ends, so one game does not
 * leak into the next.
 */
#include "FeelGame.h"

#include <fstream>

#include "BuildSettings.h"
#include "GameComponents.h"
#include "GameIdentity.h"
#include "ResetClassWideState.h"
#include "challenge/BoardPanel.h"
#include "challenge/ChallengeScreens.h"
#include "challenge/MenuName.h"
#include "core/GameDataManager.h"
#include "gameplay/EnemyUnit.h"
#include "gameplay/PlayerMove.h"
#include "persistence/JsonSaver.h"
#include "screens/UIMainPanel.h"
#include "platform/app/render/HeadlessCanvas.h"
#include "platform/app/render/Renderer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/FileText.h"

namespace blockshot::test {

FeelGame::FeelGame(FeelOptions options) {
    ResetClassWideState();
    HarnessOptions harness;
    harness.screenSize = options.screenSize;
    harness.seed = options.seed;
    harness.registerComponents = RegisterGameComponents;
    m_harness = std::make_unique<SceneHarness>(std::move(harness));
    // Written before the shell is built on the same folder, so the shell finds the file whenever
    // it reads it.
    if (!options.settingsJson.empty()) std::ofstream(m_harness->dataDir() / "settings.json") << options.settingsJson;
    m_shell = std::make_unique<DesktopShell>(m_harness->engine(), m_harness->dataDir());
    m_harness->engine().LoadMainScene();
    if (options.controls == FeelControls::Desktop) m_shell->Attach();
    if (options.controls == FeelControls::Touch) m_shell->AttachTouchPause();
    if (options.controls != FeelControls::None && UIMainPanel::Instance()) {
        ChallengeScreens::AddDailyButton(UIMainPanel::Instance()->gameObject(), [] {});
    }
    if (options.board && UIMainPanel::Instance()) {
        BoardPanel& panel = BoardPanel::Attach(UIMainPanel::Instance()->gameObject(), *options.board, nullptr);
        MenuName::Attach(UIMainPanel::Instance()->gameObject(), *m_shell, &panel);
    }
    m_shell->AttachRecords("DRAG TO MOVE");
    m_harness->Step();
}

FeelGame::~FeelGame() {
    // The scene goes before the shell because objects in it, such as MenuName, were given a
    // reference to the shell.
    m_harness.reset();
    m_shell.reset();
    ResetClassWideState();
}

GameDataManager& FeelGame::data() { return *GameDataManager::Instance(); }

PlayerMove& FeelGame::ship() {
    PlayerMove* ship = scene().FindObjectOfType<PlayerMove>();
    EXPECT_NE(ship, nullptr);
    return *ship;
}

engine::GameObject& FeelGame::Node(std::string_view path) {
    engine::GameObject* node = m_harness->Find(path);
    EXPECT_NE(node, nullptr) << path;
    // The expectation only records the failure; the throw is what stops the test, as there is no
    // node to return.
    if (!node) throw std::runtime_error("no node " + std::string(path));
    return *node;
}

void FeelGame::StartRun() {
    m_harness->Click("UIMainPanel/Game");
    m_harness->Step();
}

EnemyUnit& FeelGame::SomeBlock() {
    std::vector<EnemyUnit*> blocks;
    scene().FindObjectsOfType<EnemyUnit>(blocks);
    for (EnemyUnit* block : blocks) {
        // Skips blocks that are hidden, not fully opaque or out of health, so the caller must have
        // let the game bring one in.
        if (block->gameObject().activeInHierarchy() && block->m_canvasGroup->alpha() == 1.0f && block->m_fHp > 0.0f) return *block;
    }
    throw std::runtime_error("no live block on the field");
}

// Calls the block's trigger handler directly instead of waiting for physics. One bullet is made on
// first use and reused, parked at -5000, -5000 so that it touches nothing by itself.
void FeelGame::Hit(EnemyUnit& block) {
    if (!m_bullet) {
        m_bullet = &scene().CreateObject("bullet");
        m_bullet->SetTag("Bullet");
        m_bullet->transform().SetPosition({-5000.0f, -5000.0f, 0.0f});
        m_bullet->AddComponent<engine::BoxCollider2D>();
    }
    block.OnTriggerEnter2D(*m_bullet->GetComponent<engine::BoxCollider2D>());
}

void FeelGame::DieWithScore(float score) {
    StartRun();
    // With no bullet damage the blocks survive and come down. Both values are set after StartRun,
    // so starting the run cannot overwrite them.
    data().m_iBulletAttack = 0;
    data().m_fCurScore = score;
    // Gives up after 480 frames, which is eight seconds at 60 a second.
    for (int frame = 0; frame < 60 * 8 && data().m_bIsMovement; ++frame) Step();
    ASSERT_FALSE(data().m_bIsMovement) << "no block came down onto the ship";
}

nlohmann::json FeelGame::Settings() const {
    return nlohmann::json::parse(ReadFileText(m_harness->dataDir() / "settings.json"));
}

// Undoes the save's encryption with the build's key before parsing, so it shows what is on disk,
// not what the game holds in memory.
nlohmann::json FeelGame::Save() const {
    return nlohmann::json::parse(
        JsonSaver::RijndaelDecrypt(JsonSaver::ReadFile((m_harness->dataDir() / "GameInfo.txt").string()), BuildSettings::kSaveKey));
}

void FeelGame::Screenshot(const std::filesystem::path& file) {
    engine::HeadlessCanvas canvas(m_harness->engine().config().assetsDir / kFontPath, m_harness->engine().config().screenSize);
    ASSERT_TRUE(canvas.renderer().SavePng(scene(), file.string())) << file;
}

}  // namespace blockshot::test
