// Ten simulated minutes of play, headless, with the three-bullet fan forced on: the real main
// scene and field templates on a frame loop with physics, animation and layout (no drawing).
// The shooter hits hard enough to clear its column, so runs last; a run that ends anyway is
// started again. Reports the median cost of a frame and the heap allocations per frame once
// the first minute (the first run's warm-up) has passed. Goals: under 0.5 ms, no allocation.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "GameComponents.h"
#include "core/GameDataManager.h"
#include "gameplay/PlayerMove.h"
#include "gameplay/UIGamePanel.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/RegisterAnimComponents.h"
#include "platform/app/FrameLoop.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RegisterAudioComponents.h"
#include "platform/device/Device.h"
#include "platform/device/Random.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/TemplateLoader.h"
#include "platform/scene/Scene.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/RegisterUiComponents.h"
#include "screens/UIPanelManager.h"

namespace {


using blockshot::EUiId;
using blockshot::GameDataManager;
using blockshot::UIPanelManager;

// What the main screen's play button does; the play screen is hidden first if a run ended
// without the main screen taking over.
void StartRun(engine::Scene& scene) {
    GameDataManager& data = *GameDataManager::Instance();
    data.m_bIsMovement = true;
    data.m_fGameTime = scene.clock().time();
    data.m_iGameCount = 0;
    data.m_fEnemyOrItemSpeed = GameDataManager::m_fBaseEnemySpeed;
    UIPanelManager& screens = *UIPanelManager::Instance();
    if (screens.isShown(EUiId::ID_GamePanel)) screens.hideUI(EUiId::ID_GamePanel);
    screens.showUI(EUiId::ID_GamePanel);
}

// Every frame, before it runs: the fan stays on and the shooter clears its column.
void Force(engine::Scene& scene) {
    GameDataManager& data = *GameDataManager::Instance();
    data.m_iBulletAttack = 1000000;
    if (blockshot::PlayerMove* shooter = scene.FindObjectOfType<blockshot::PlayerMove>()) {
        shooter->m_bIsAddMore = true;
        shooter->m_addMoreTime = scene.clock().time();
    }
}

void GameplayFrames(benchmark::State& state) {
    constexpr float kFrameTime = 1.0f / 60.0f;
    constexpr int kWarmupFrames = 60 * 60;
    constexpr int kFrames = 10 * 60 * 60;
    // A closed run hands the field back after at most 0.7 s; then play goes on.
    constexpr int kRestartAfterFrames = 60;

    for (auto _ : state) {
        engine::Device device;
        device.SetEchoToStderr(false);
        device.SetScreenSize({1080, 1920});
        device.SetFixedDate(engine::Date{2024, 6, 15});
        const std::filesystem::path dataFolder = std::filesystem::temp_directory_path() / "blockshot-bench-gameplay";
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        device.SetDataFolder(dataFolder.string());
        engine::Random random(7);
        engine::ComponentRegistry registry;
        engine::RegisterAudioComponents(registry);
        engine::RegisterUiComponents(registry);
        engine::RegisterPhysicsComponents(registry);
        engine::RegisterAnimComponents(registry);
        blockshot::RegisterGameComponents(registry);
        engine::ResourceStore store(BLOCKSHOT_BENCH_ASSETS);
        store.SetComponentRegistry(&registry);
        engine::AudioSystem audio;
        audio.Init();
        engine::EventSystem events;
        engine::Physics2D physics;
        engine::AnimationSystem animation;
        engine::LayoutSystem layout;
        engine::Scene scene({1080, 1920});
        engine::Services& services = scene.services();
        services.device = &device;
        services.random = &random;
        services.resources = &store;
        services.audio = &audio;
        services.physics = &physics;
        services.animation = &animation;
        services.events = &events;
        engine::TemplateLoader(registry, store).LoadScene(scene, *store.LoadTemplate("Scenes/Main"));
        engine::FrameLoop loop(scene, engine::FrameSystems{&events, &physics, &animation, &layout, nullptr});

        GameDataManager& data = *GameDataManager::Instance();
        int runs = 0;
        int stoppedFrames = 0;
        const auto frame = [&] {
            if (data.m_bIsMovement) {
                stoppedFrames = 0;
            } else if (++stoppedFrames > kRestartAfterFrames) {
                StartRun(scene);
                ++runs;
            }
            Force(scene);
            loop.Step(kFrameTime);
        };
        StartRun(scene);
        ++runs;
        for (int i = 0; i < kWarmupFrames; ++i) frame();

        std::vector<double> frameMs(kFrames);
        const long long allocationsBefore = counting::AllocationCount();
        int framesAllocating = 0;  // the pool growing: more objects out at once than ever before
        for (int i = 0; i < kFrames; ++i) {
            const long long before = counting::AllocationCount();
            const auto start = std::chrono::steady_clock::now();
            frame();
            const auto end = std::chrono::steady_clock::now();
            if (counting::AllocationCount() != before) ++framesAllocating;
            frameMs[static_cast<std::size_t>(i)] = std::chrono::duration<double, std::milli>(end - start).count();
        }
        const long long allocations = counting::AllocationCount() - allocationsBefore;

        std::nth_element(frameMs.begin(), frameMs.begin() + kFrames / 2, frameMs.end());
        state.counters["median_ms_per_frame"] = frameMs[kFrames / 2];
        state.counters["allocations_per_frame"] = static_cast<double>(allocations) / kFrames;
        state.counters["runs"] = runs;
        state.counters["frames_allocating"] = framesAllocating;
    }
}
BENCHMARK(GameplayFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
