#pragma once
// The real game on the real assets with the settings file's records attached as the game's
// launch attaches them, for the tests of how a run looks and feels.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

#include "desktop/DesktopShell.h"
#include "support/SceneHarness.h"

namespace blockshot {
class EnemyUnit;
class BoardClient;
class GameDataManager;
class PlayerMove;
}  // namespace blockshot

namespace blockshot::test {

// What the launch adds to the game's own screens: nothing, the desktop's keys, pause overlay,
// QUIT and DAILY, or the browser's touch pause and DAILY.
enum class FeelControls { None, Desktop, Touch };

struct FeelOptions {
    engine::Vector2 screenSize{1080.0f, 1920.0f};
    std::uint32_t seed = 7;
    std::string settingsJson;  // written as settings.json before the boot
    BoardClient* board = nullptr;  // shown on the main screen, as a launch with a board does
    FeelControls controls = FeelControls::None;
};

class FeelGame {
public:
    explicit FeelGame(FeelOptions options = {});
    ~FeelGame();

    SceneHarness& harness() { return *m_harness; }
    engine::Scene& scene() { return m_harness->scene(); }
    GameDataManager& data();
    PlayerMove& ship();
    engine::GameObject& Node(std::string_view path);
    void Step(int frames = 1) { m_harness->Step(frames); }

    void StartRun();
    // The first live, visible block of the field's first row.
    EnemyUnit& SomeBlock();
    // A bullet's contact with `block`, delivered by hand.
    void Hit(EnemyUnit& block);
    // Plays with blocks that cannot be hurt until one lands on the ship.
    void DieWithScore(float score);

    nlohmann::json Settings() const;
    nlohmann::json Save() const;
    void Screenshot(const std::filesystem::path& file);

private:
    std::unique_ptr<SceneHarness> m_harness;
    std::unique_ptr<DesktopShell> m_shell;
    engine::GameObject* m_bullet = nullptr;
};

}  // namespace blockshot::test
