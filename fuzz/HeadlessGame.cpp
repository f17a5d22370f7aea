#include "HeadlessGame.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "FuzzCheck.h"
#include "GameComponents.h"
#include "platform/app/HeadlessApp.h"
#include "platform/scene/Scene.h"

HeadlessGame::HeadlessGame(const std::filesystem::path& assets, const std::filesystem::path& dataFolder) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::EngineConfig config;
    config.assetsDir = assets;
    config.dataDir = dataFolder;
    config.seed = 11;
    config.date = engine::Date{2026, 12, 24};
    config.registerComponents = blockshot::RegisterGameComponents;
    m_engine = std::make_unique<engine::Engine>(config);
    m_engine->device().SetEchoToStderr(false);
    m_engine->LoadMainScene();
    m_autoPlayer.emplace(m_engine->scene());
}

void HeadlessGame::Play(const std::string& script, int frames) {
    engine::ScriptRunner runner;
    std::string error;
    FUZZ_CHECK(runner.LoadText(script, "harness", error), "the harness's own script loads");
    engine::ScriptRunner::Hooks hooks;
    hooks.ads = &m_engine->ads();
    hooks.print = [](const std::string&) {};
    hooks.screenshot = [](const std::string&) { return true; };
    for (int i = 0; i < frames; ++i) {
        if (!runner.Advance(m_engine->scene(), m_engine->events(), hooks)) break;
        m_autoPlayer->Act(m_engine->events());
        m_engine->Step(engine::HeadlessApp::kFrameTime);
        runner.FramePassed(engine::HeadlessApp::kFrameTime);
    }
}

std::filesystem::path BuiltAssets() {
    if (const char* dir = std::getenv("BLOCKSHOT_FUZZ_ASSETS")) return dir;
    return BLOCKSHOT_FUZZ_ASSETS;
}

namespace {

// The harness's folders go when the fuzzer exits, however many inputs it ran.
struct FolderSweeper {
    std::vector<std::filesystem::path> folders;
    ~FolderSweeper() {
        std::error_code ec;
        for (const auto& folder : folders) std::filesystem::remove_all(folder, ec);
    }
};

}  // namespace

std::filesystem::path ProcessFolder(const std::string& tag) {
    static FolderSweeper sweeper;
    const auto folder = std::filesystem::temp_directory_path() / ("blockshot-fuzz-" + tag + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    sweeper.folders.push_back(folder);
    return folder;
}
