// The real game playing itself headless at 1080 x 1920 and drawn every frame by the software
// renderer, as `--headless --autoplay --render` runs it. Reports the median update and render
// cost of a frame, the heap allocations per frame and the resident memory once the first
// minute (boot, caches filling) has passed, and the floor (FloorProbe: warm copies of an 8 MB
// frame) sampled between the same frames: the render/floor ratio is the figure to track, the
// machine's noise cancels in it. `--minutes N` plays longer (default 2; 10 shows whether memory stays flat).
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"
#include "support/FloorProbe.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameComponents.h"
#include "GameIdentity.h"
#include "core/GameDataManager.h"
#include "gameplay/AutoPlayer.h"
#include "platform/app/Engine.h"
#include "platform/app/render/HeadlessCanvas.h"
#include "platform/app/render/Renderer.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kFramesPerMinute = 60 * 60;
constexpr int kFloorEvery = 10;  // frames between two floor samples

int g_minutes = 2;

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void RealGameFrames(benchmark::State& state) {
    const int measuredFrames = std::max(1, g_minutes - 1) * kFramesPerMinute;
    bench::FloorProbe floor;

    for (auto _ : state) {
        const std::filesystem::path dataFolder =
            std::filesystem::temp_directory_path() / ("blockshot-bench-frame-" + std::to_string(getpid()));
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        engine::EngineConfig config;
        config.assetsDir = BLOCKSHOT_BENCH_ASSETS;
        config.seed = 7;
        config.dataDir = dataFolder;
        config.date = engine::Date{2024, 6, 15};
        config.registerComponents = blockshot::RegisterGameComponents;
        engine::Engine game(config);
        game.device().SetEchoToStderr(false);
        game.LoadMainScene();
        engine::HeadlessCanvas canvas(config.assetsDir / blockshot::kFontPath, config.screenSize);
        blockshot::AutoPlayer player(game.scene());

        std::vector<double> updateMs;
        std::vector<double> renderMs;
        updateMs.reserve(static_cast<std::size_t>(measuredFrames));
        renderMs.reserve(static_cast<std::size_t>(measuredFrames));
        long long allocationsBefore = 0;
        std::size_t bakesBefore = 0;
        std::size_t textsBefore = 0;
        std::vector<double> residentByMinute;  // at the start of each minute

        const int totalFrames = kFramesPerMinute + measuredFrames;
        for (int frame = 0; frame < totalFrames; ++frame) {
            const bool measuring = frame >= kFramesPerMinute;
            if (frame == kFramesPerMinute) {
                allocationsBefore = counting::AllocationCount();
                bakesBefore = canvas.renderer().textures().bakes();
                textsBefore = canvas.renderer().textCache().renders();
            }
            auto start = std::chrono::steady_clock::now();
            player.Act(game.events());
            game.Step(kFrameTime);
            if (measuring) updateMs.push_back(MillisecondsSince(start));
            start = std::chrono::steady_clock::now();
            canvas.renderer().Render(game.scene());
            if (measuring) renderMs.push_back(MillisecondsSince(start));
            if (measuring && frame % kFloorEvery == 0) floor.Sample();
            if (frame % kFramesPerMinute == 0) residentByMinute.push_back(ResidentMegabytes());
        }
        const long long allocations = counting::AllocationCount() - allocationsBefore;
        const double residentEnd = ResidentMegabytes();

        const double render = Median(renderMs);
        const double floorMs = floor.MedianMs();
        state.counters["update_ms"] = Median(updateMs);
        state.counters["render_ms"] = render;
        state.counters["floor_ms"] = floorMs;
        state.counters["render_per_floor"] = floorMs > 0.0 ? render / floorMs : 0.0;
        state.counters["allocations_per_frame"] = static_cast<double>(allocations) / measuredFrames;
        // From the end of minute 2 on (or minute 1 in a short run) memory should stay flat.
        const double residentSettled = residentByMinute[std::min<std::size_t>(2, residentByMinute.size() - 1)];
        state.counters["rss_mb_settled"] = residentSettled;
        state.counters["rss_mb_end"] = residentEnd;
        state.counters["rss_growth_pct"] = 100.0 * (residentEnd - residentSettled) / residentSettled;
        state.counters["runs_finished"] = blockshot::GameDataManager::Instance()->m_iRunsBanked;
        // What a frame still makes now and then: new label strings, sprites baked at a new size.
        state.counters["texts_rendered_per_frame"] =
            static_cast<double>(canvas.renderer().textCache().renders() - textsBefore) / measuredFrames;
        state.counters["text_cache_mb"] = static_cast<double>(canvas.renderer().textCache().bytes()) / (1024.0 * 1024.0);
        state.counters["loaded_mb"] = static_cast<double>(canvas.renderer().textures().loadedBytes()) / (1024.0 * 1024.0);
        state.counters["baked_mb"] = static_cast<double>(canvas.renderer().textures().bakedBytes()) / (1024.0 * 1024.0);
        state.counters["sprite_bakes_per_frame"] = static_cast<double>(canvas.renderer().textures().bakes() - bakesBefore) / measuredFrames;
        std::filesystem::remove_all(dataFolder);
    }
}
BENCHMARK(RealGameFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // nobody listens to a benchmark
    // Our own option first; the rest is Google Benchmark's.
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--minutes") == 0 && i + 1 < argc) {
            g_minutes = std::max(2, std::atoi(argv[++i]));
        } else {
            rest.push_back(argv[i]);
        }
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
