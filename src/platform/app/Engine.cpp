#include "platform/app/Engine.h"

#include "platform/ads/LocalRewardedVideoService.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/RegisterAnimComponents.h"
#include "platform/app/FrameLoop.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RegisterAudioComponents.h"
#include "platform/device/Random.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/LoadContext.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/Template.h"
#include "platform/resources/TemplateLoader.h"
#include "platform/scene/Scene.h"
#include "platform/ui/DrawAhead.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/RegisterUiComponents.h"

namespace engine {

Engine::Engine(EngineConfig config) : m_config(std::move(config)) {
    m_device = std::make_unique<Device>(m_config.appName, m_config.logFileName);
    m_device->SetScreenSize(m_config.screenSize);
    m_device->SetFixedDate(m_config.date);
    m_device->SetEchoToStderr(m_config.verbose);
    if (!m_config.dataDir.empty()) m_device->SetDataFolder(m_config.dataDir.string());
    m_random = std::make_unique<Random>(m_config.seed);

    m_components = std::make_unique<ComponentRegistry>();
    RegisterAudioComponents(*m_components);
    RegisterUiComponents(*m_components);
    RegisterPhysicsComponents(*m_components);
    RegisterAnimComponents(*m_components);
    if (m_config.registerComponents) m_config.registerComponents(*m_components);

    m_resources = std::make_unique<ResourceStore>(m_config.assetsDir);
    m_resources->SetComponentRegistry(m_components.get());

    // The mixer opens before any clip loads, so clips get their chunks.
    m_audio = std::make_unique<AudioSystem>();
    m_audio->SetDriverChatter(m_config.verbose);
    m_audio->Init();
    m_events = std::make_unique<EventSystem>();
    m_layout = std::make_unique<LayoutSystem>();
    m_physics = std::make_unique<Physics2D>();
    m_animation = std::make_unique<AnimationSystem>();
    m_drawAhead = std::make_unique<DrawAhead>();

    m_scene = std::make_unique<Scene>(m_config.screenSize);
    Services& services = m_scene->services();
    services.device = m_device.get();
    services.random = m_random.get();
    services.resources = m_resources.get();
    services.audio = m_audio.get();
    services.events = m_events.get();
    services.physics = m_physics.get();
    services.animation = m_animation.get();
    services.drawAhead = m_drawAhead.get();
    m_ads = std::make_unique<LocalRewardedVideoService>(*m_scene);
    services.ads = m_ads.get();

    FrameSystems systems;
    systems.events = m_events.get();
    systems.layout = m_layout.get();
    systems.physics = m_physics.get();
    systems.animation = m_animation.get();
    m_frameLoop = std::make_unique<FrameLoop>(*m_scene, systems);
}

Engine::~Engine() {
    // The loop points at the scene; the scene's teardown still talks to the systems, which
    // are members declared earlier and so go after it.
    m_frameLoop.reset();
    m_scene.reset();
}

void Engine::LoadMainScene() {
    const Template* main = m_resources->LoadTemplate("Scenes/Main");
    if (!main) throw TemplateError("Scenes/Main.json: missing from " + m_resources->root().string());
    const TemplateLoader loader(*m_components, *m_resources);
    // Before the scene wakes, so nothing of the game has run when a template stops the boot.
    for (const std::string& folder : m_config.templateFolders) {
        for (const std::string& path : m_resources->TemplatePathsIn(folder)) {
            loader.DryBuild(*m_scene, *m_resources->LoadTemplate(path));
        }
    }
    loader.LoadScene(*m_scene, *main);
}

void Engine::Step(float dt) {
    // Video notices arrive at the top of the frame, so what their handlers change is seen by
    // this frame's Starts and Updates.
    m_ads->Poll();
    m_frameLoop->Step(dt);
}

}  // namespace engine
