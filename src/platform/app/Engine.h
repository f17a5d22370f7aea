#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/scene/Math.h"

namespace engine {

class AnimationSystem;
class DrawAhead;
class AudioSystem;
class ComponentRegistry;
class EventSystem;
class FrameLoop;
class LayoutSystem;
class LocalRewardedVideoService;
class Physics2D;
class Random;
class ResourceStore;
class Scene;

struct EngineConfig {
    // Who runs on the engine; the game names itself here.
    std::string appName = "game";          // names the data folder (SDL's pref path for it)
    std::string logFileName = "game.log";  // in the data folder
    std::string windowTitle = "Game";
    std::string gpuProbeName = "game-gpu-probe";  // the window's GPU probe child, as ps shows it
    std::filesystem::path iconFile;        // a PNG for the window; none: the desktop's default
    std::filesystem::path fontFile;        // the font every Text is drawn in

    std::filesystem::path assetsDir;
    Vector2 screenSize{1080.0f, 1920.0f};  // logical pixels
    std::uint32_t seed = 5489u;
    std::filesystem::path dataDir;  // empty: the platform's app data folder
    std::optional<Date> date;       // none: today
    bool verbose = false;  // the log and the sound drivers' messages on stderr too
    // Registers the game's components, after the engine's own and before any template.
    std::function<void(ComponentRegistry&)> registerComponents;
    // The folders under assetsDir ("Prefabs") of the templates the game builds while it runs.
    // Each of them is built once when the main scene loads, so a broken one stops the boot
    // instead of the first time it is needed.
    std::vector<std::string> templateFolders;
};

// Owns one running game: device, randomness, resources, the component registry, the
// subsystems, the scene and its frame loop.
//
// Member order is destruction safety: the subsystems are made before the scene and so outlive
// it, which lets the scene's teardown (OnDisable/OnDestroy) still unregister from them.
class Engine {
public:
    explicit Engine(EngineConfig config);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    const EngineConfig& config() const { return m_config; }
    Device& device() { return *m_device; }
    Random& random() { return *m_random; }
    ResourceStore& resources() { return *m_resources; }
    ComponentRegistry& components() { return *m_components; }
    AudioSystem& audio() { return *m_audio; }
    EventSystem& events() { return *m_events; }
    Physics2D& physics() { return *m_physics; }
    AnimationSystem& animation() { return *m_animation; }
    Scene& scene() { return *m_scene; }
    LocalRewardedVideoService& ads() { return *m_ads; }

    // Builds "Scenes/Main" after a dry build of every template in config().templateFolders.
    // Throws TemplateError naming the file and node if any of them is missing or malformed.
    void LoadMainScene();
    // One frame of `dt` seconds.
    void Step(float dt);

private:
    EngineConfig m_config;
    std::unique_ptr<Device> m_device;
    std::unique_ptr<Random> m_random;
    std::unique_ptr<ComponentRegistry> m_components;
    std::unique_ptr<ResourceStore> m_resources;
    std::unique_ptr<AudioSystem> m_audio;
    std::unique_ptr<EventSystem> m_events;
    std::unique_ptr<LayoutSystem> m_layout;
    std::unique_ptr<Physics2D> m_physics;
    std::unique_ptr<AnimationSystem> m_animation;
    std::unique_ptr<DrawAhead> m_drawAhead;
    std::unique_ptr<Scene> m_scene;
    std::unique_ptr<LocalRewardedVideoService> m_ads;  // builds its overlay in the scene
    std::unique_ptr<FrameLoop> m_frameLoop;
};

}  // namespace engine
