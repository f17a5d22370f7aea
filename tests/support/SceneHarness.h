#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "TempFolder.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/PointerEvents.h"

namespace engine {
class ComponentRegistry;
class Scene;
}  // namespace engine

// Boots an engine headless for scene and end-to-end tests and drives it like a player would.
// Every harness gets a fresh, empty data folder of its own, removed again at the end.
struct HarnessOptions {
    std::filesystem::path assetsDir = BLOCKSHOT_TEST_ASSETS;  // or a fixture folder
    engine::Vector2 screenSize{1080.0f, 1920.0f};
    std::uint32_t seed = 1;
    engine::Date date{2024, 6, 15};
    // The game's registration (the engine registers its own components itself).
    std::function<void(engine::ComponentRegistry&)> registerComponents;
    std::vector<std::string> templateFolders;  // checked by a dry build when the main scene loads
    bool loadMainScene = false;                // build "Scenes/Main" at once
};

class SceneHarness {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    explicit SceneHarness(HarnessOptions options = {});
    SceneHarness(const SceneHarness&) = delete;
    SceneHarness& operator=(const SceneHarness&) = delete;
    ~SceneHarness();

    engine::Engine& engine() { return *m_engine; }
    engine::Scene& scene();
    const std::filesystem::path& dataDir() const { return m_data.path(); }

    // A new root object from a template path ("Prefabs/Block"); fails the test if missing.
    engine::GameObject& Instantiate(std::string_view templatePath);

    // Frames of 1/60 s.
    void Step(int frames = 1);
    // Whole frames until at least `seconds` of game time have passed.
    void AdvanceSeconds(float seconds);

    // A node by path from a root ("UIRoot/UIRootNormal/UIMainPanel/Game"), or from below any
    // root ("UIMainPanel/Game"); none if missing.
    engine::GameObject* Find(std::string_view path) const;
    bool IsActive(std::string_view path) const;
    // The string of the Text on the node; fails the test if there is none.
    std::string Text(std::string_view path) const;

    // Pointer down and up at the centre of the node's rect, then one frame. Fails the test
    // if the node is missing or inactive.
    void Click(std::string_view path);
    // Pointer down at the node's centre (or at a point), `dx` pixels sideways in a few moves,
    // up, one frame per move.
    void Drag(std::string_view path, float dx);
    void Drag(engine::Vector2 point, float dx);

private:
    void Pointer(engine::PointerKind kind, engine::Vector2 position);
    engine::Vector2 CentreOf(std::string_view path, const char* action) const;

    TempFolder m_data;  // before the engine, which logs into it until it goes
    std::unique_ptr<engine::Engine> m_engine;
};
