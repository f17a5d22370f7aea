#pragma once
// The real game booted headless for a harness: the main scene over a given assets folder,
// a throwaway data folder, a fixed seed and date, and a QA script with the autoplayer to
// drive it for a number of frames.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "gameplay/AutoPlayer.h"
#include "platform/app/Engine.h"
#include "platform/app/ScriptRunner.h"

class HeadlessGame {
public:
    // Throws what the boot throws (a broken table or template).
    HeadlessGame(const std::filesystem::path& assets, const std::filesystem::path& dataFolder);

    engine::Engine& engine() { return *m_engine; }
    // Plays `script` (which must load) for up to `frames` frames, the autoplayer dragging.
    void Play(const std::string& script, int frames);

private:
    std::unique_ptr<engine::Engine> m_engine;
    std::optional<blockshot::AutoPlayer> m_autoPlayer;
};

// The game's built assets (beside the harness binaries, as for the game itself).
std::filesystem::path BuiltAssets();
// A fresh folder for this process under the temp folder.
std::filesystem::path ProcessFolder(const std::string& tag);
