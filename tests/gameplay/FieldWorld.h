#pragma once
// The real game (real assets, main scene) on a headless frame loop with every system the
// field needs: physics, animation, layout and pointer input.
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/device/Random.h"
#include "platform/scene/Math.h"
#include "support/TempFolder.h"

namespace engine {
class AnimationSystem;
class AudioSystem;
class ComponentRegistry;
class Device;
class EventSystem;
class FrameLoop;
class GameObject;
class LayoutSystem;
class Physics2D;
class ResourceStore;
class Scene;
}  // namespace engine

namespace blockshot {
class EnemyMove;
class EnemyUnit;
class GameDataManager;
class PlayerMove;
class UIGamePanel;
}  // namespace blockshot

namespace blockshot::test {

// Every active block of a row, in hierarchy order.
std::vector<EnemyUnit*> Blocks(EnemyMove& row);

class FieldWorld {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    explicit FieldWorld(engine::Vector2 screen = {1080.0f, 1920.0f}, std::uint32_t seed = 1);
    FieldWorld(const FieldWorld&) = delete;
    FieldWorld& operator=(const FieldWorld&) = delete;
    ~FieldWorld();

    engine::Scene& scene() { return *m_scene; }
    engine::Random& random() { return m_random; }
    engine::Device& device() { return *m_device; }
    engine::EventSystem& events() { return *m_events; }
    GameDataManager& data();

    void Step(int frames = 1);
    // One frame that lasts `seconds`, as after a stall: the clock reads as late as a long
    // session's without playing all of it.
    void Leap(float seconds);
    void AdvanceSeconds(float seconds);

    // What the main screen's play button does, then the play screen's first frame.
    void StartRun();
    UIGamePanel& panel();
    engine::GameObject& Node(const char* pathBelowPanel);
    EnemyMove& Row(int index);
    PlayerMove& Shooter();

private:
    TempFolder m_data;  // before the device, which logs into it until it goes
    std::unique_ptr<engine::Device> m_device;
    engine::Random m_random;
    std::unique_ptr<engine::ComponentRegistry> m_registry;
    std::unique_ptr<engine::ResourceStore> m_store;
    std::unique_ptr<engine::AudioSystem> m_audio;
    std::unique_ptr<engine::Physics2D> m_physics;
    std::unique_ptr<engine::AnimationSystem> m_animation;
    std::unique_ptr<engine::EventSystem> m_events;
    std::unique_ptr<engine::LayoutSystem> m_layout;
    std::unique_ptr<engine::Scene> m_scene;
    std::unique_ptr<engine::FrameLoop> m_loop;
};

}  // namespace blockshot::test
