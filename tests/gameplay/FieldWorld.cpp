#include "FieldWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "GameComponents.h"
#include "ResetClassWideState.h"
#include "ads/ADS.h"
#include "core/GameDataManager.h"
#include "gameplay/BulletMove.h"
#include "gameplay/EnemyMove.h"
#include "gameplay/EnemyUnit.h"
#include "gameplay/PlayerMove.h"
#include "gameplay/UIGamePanel.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/RegisterAnimComponents.h"
#include "platform/app/FrameLoop.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RegisterAudioComponents.h"
#include "platform/device/Device.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/Template.h"
#include "platform/resources/TemplateLoader.h"
#include "platform/scene/Scene.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/RegisterUiComponents.h"
#include "screens/UIPanelManager.h"

namespace blockshot::test {

FieldWorld::FieldWorld(engine::Vector2 screen, std::uint32_t seed)
    : m_device(std::make_unique<engine::Device>()), m_random(seed) {
    m_device->SetEchoToStderr(false);
    m_device->SetScreenSize(screen);
    m_device->SetFixedDate(engine::Date{2024, 6, 15});
    m_device->SetDataFolder(m_data.path().string());

    m_registry = std::make_unique<engine::ComponentRegistry>();
    engine::RegisterAudioComponents(*m_registry);
    engine::RegisterUiComponents(*m_registry);
    engine::RegisterPhysicsComponents(*m_registry);
    engine::RegisterAnimComponents(*m_registry);
    RegisterGameComponents(*m_registry);

    m_store = std::make_unique<engine::ResourceStore>(BLOCKSHOT_TEST_ASSETS);
    m_store->SetComponentRegistry(m_registry.get());
    m_audio = std::make_unique<engine::AudioSystem>();
    m_audio->Init();
    m_physics = std::make_unique<engine::Physics2D>();
    m_animation = std::make_unique<engine::AnimationSystem>();
    m_events = std::make_unique<engine::EventSystem>();
    m_layout = std::make_unique<engine::LayoutSystem>();

    // Class-wide game state outlives a scene; every world starts from a fresh game.
    ResetClassWideState();

    m_scene = std::make_unique<engine::Scene>(screen);
    engine::Services& services = m_scene->services();
    services.device = m_device.get();
    services.random = &m_random;
    services.resources = m_store.get();
    services.audio = m_audio.get();
    services.physics = m_physics.get();
    services.animation = m_animation.get();
    services.events = m_events.get();

    engine::FrameSystems systems;
    systems.events = m_events.get();
    systems.physics = m_physics.get();
    systems.animation = m_animation.get();
    systems.layout = m_layout.get();
    m_loop = std::make_unique<engine::FrameLoop>(*m_scene, systems);

    const engine::Template* main = m_store->LoadTemplate("Scenes/Main");
    if (!main) throw std::runtime_error("no Scenes/Main in the test assets");
    engine::TemplateLoader(*m_registry, *m_store).LoadScene(*m_scene, *main);
}

FieldWorld::~FieldWorld() {
    m_loop.reset();
    m_scene.reset();
}

GameDataManager& FieldWorld::data() { return *GameDataManager::Instance(); }

void FieldWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) m_loop->Step(kFrameTime);
}

void FieldWorld::Leap(float seconds) { m_loop->Step(seconds); }

void FieldWorld::AdvanceSeconds(float seconds) {
    const double start = m_scene->clock().timeAsDouble();
    while (m_scene->clock().timeAsDouble() - start < static_cast<double>(seconds) - 1e-6) Step();
}

void FieldWorld::StartRun() {
    GameDataManager& d = data();
    d.m_bIsMovement = true;
    d.m_fGameTime = m_scene->clock().time();
    d.m_iGameCount = 0;
    d.m_fEnemyOrItemSpeed = GameDataManager::m_fBaseEnemySpeed;
    UIPanelManager::Instance()->showUI(EUiId::ID_GamePanel);
    Step();
}

UIGamePanel& FieldWorld::panel() {
    auto* panel = dynamic_cast<UIGamePanel*>(UIPanelManager::Instance()->getUI(EUiId::ID_GamePanel));
    if (!panel) throw std::runtime_error("the play screen is not loaded");
    return *panel;
}

engine::GameObject& FieldWorld::Node(const char* pathBelowPanel) {
    engine::GameObject* node = panel().gameObject().Find(pathBelowPanel);
    if (!node) throw std::runtime_error(std::string("no node ") + pathBelowPanel);
    return *node;
}

EnemyMove& FieldWorld::Row(int index) {
    const char* paths[] = {"Game/Enemy/0", "Game/Enemy/1", "Game/Enemy/2"};
    return *Node(paths[index]).GetComponent<EnemyMove>();
}

PlayerMove& FieldWorld::Shooter() { return *Node("Game/Player/PlayerMove").GetComponent<PlayerMove>(); }

std::vector<EnemyUnit*> Blocks(EnemyMove& row) {
    std::vector<EnemyUnit*> out;
    row.gameObject().GetComponentsInChildren<EnemyUnit>(out, false);
    return out;
}

}  // namespace blockshot::test
