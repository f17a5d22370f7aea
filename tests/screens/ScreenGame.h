#pragma once
// The real game booted headless on the real assets, driven through button presses, for the
// screen tests. Every game gets a fresh data folder and the ad wrapper starts afresh.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "support/SceneHarness.h"

namespace engine {
class LocalRewardedVideoService;
}

namespace blockshot {
class GameDataManager;
}

namespace blockshot::test {

struct ScreenGameOptions {
    engine::Date date{2024, 6, 15};
    engine::Vector2 screenSize{1080.0f, 1920.0f};
    // Written into the data folder before the boot.
    std::string saveJson;
};

class ScreenGame {
public:
    explicit ScreenGame(ScreenGameOptions options = {});
    ~ScreenGame();

    SceneHarness& harness() { return *m_harness; }
    GameDataManager& data();
    engine::LocalRewardedVideoService& ads();
    engine::Device& device();

    // A press of the node at `path` (from the screen root, e.g. "UIEndPanel/Panel/Main").
    void Click(std::string_view path) { m_harness->Click(path); }
    void Step(int frames = 1) { m_harness->Step(frames); }
    void AdvanceSeconds(float seconds) { m_harness->AdvanceSeconds(seconds); }
    bool IsActive(std::string_view path) const { return m_harness->IsActive(path); }
    std::string Text(std::string_view path) const { return m_harness->Text(path); }
    bool Interactable(std::string_view path) const;
    bool InteractableNode(const engine::GameObject& node) const;
    std::string TextOf(const engine::GameObject& node) const;
    // A press at the centre of `node`, then one frame.
    void ClickNode(const engine::GameObject& node);
    // The suit screen's cell of the named suit (the SuitUnit's object); fails if there is none.
    engine::GameObject& SuitCell(std::string_view suitName);
    // The "Btn" of the named suit's cell.
    void ClickSuit(std::string_view suitName);

    // Presses "Game" and plays with blocks that cannot be hurt until one lands on the shooter
    // (the run's score is `score` by then); fails if the run does not end within 8 s.
    void PlayRunUntilDeath(float score);
    // The saved entry of the named suit or attribute.
    static const nlohmann::json& SavedEntry(const nlohmann::json& save, const char* list, std::string_view name);

    // Completes the pending video load now; the ready flag is up after the next frame.
    void LoadVideo();
    // With a video showing: waits out its countdown (earn) or not, then closes it.
    void WatchVideo(bool toTheEnd);

    // The save file as the game would read it at its next start.
    nlohmann::json ReadSave() const;
    // Writes `json` as the sealed save file.
    static void WriteSave(const std::filesystem::path& dataDir, const std::string& json);

    // Draws the current frame into a PNG.
    void Screenshot(const std::filesystem::path& file);
    // Whether `node` adds nothing to a fresh frame: inside its rect the frame is the same
    // with the node hidden (it is shown again afterwards).
    bool DrawsNothing(engine::GameObject& node);

private:
    std::unique_ptr<SceneHarness> m_harness;
};

}  // namespace blockshot::test
