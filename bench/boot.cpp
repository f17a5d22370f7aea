// What a window's first frame waits for besides the window itself: the full-screen background
// decoded from its file, and baked once to the size the window draws it at.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <filesystem>

#include "platform/app/render/SpriteBaker.h"
#include "platform/resources/Sprite.h"

namespace {

using namespace engine;

const std::filesystem::path kBackground = std::filesystem::path(BLOCKSHOT_BENCH_ASSETS) / "Sprites" / "background.png";

Sprite BackgroundFromFile() { return Sprite("background", kBackground, 1080, 1920); }

void BM_DecodeBackground(benchmark::State& state) {
    for (auto _ : state) {
        const Sprite background = BackgroundFromFile();
        benchmark::DoNotOptimize(background.surface());
    }
}

// range(0) x range(1): the window's drawn size (540 x 960, the default window on a 1080p
// desktop; 720 x 1280); range(2): the bake's loops, 0 plain or 1 vectors; range(3): its
// bands of rows, 0 as many as the size pays for (the game's own bake) or 1 (one thread).
void BM_BakeBackground(benchmark::State& state) {
    const Sprite background = BackgroundFromFile();
    SDL_Surface* pixels = background.surface();
    if (!pixels) {
        state.SkipWithError("no background sprite in the built assets");
        return;
    }
    for (auto _ : state) {
        const BakeMethod method{state.range(2) != 0, static_cast<int>(state.range(3))};
        SDL_Surface* baked = SpriteBaker::Scaled(pixels, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true, method);
        benchmark::DoNotOptimize(baked);
        SDL_FreeSurface(baked);
    }
}

}  // namespace

BENCHMARK(BM_DecodeBackground)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BakeBackground)
    ->ArgsProduct({{540}, {960}, {0, 1}, {1, 0}})
    ->Args({720, 1280, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
