// The floor on its own: the median of many warm copies of a 1080 x 1920 x 4 frame (see
// FloorProbe). scripts/perf runs it between the windowed game's runs, and bench_frame takes
// the same probe between its frames, so their ratios share one floor. Prints the median as
// the counter floor_ms (with the samples' range).
#include <benchmark/benchmark.h>

#include "support/FloorProbe.h"

namespace {

constexpr int kSamples = 200;

void BM_FrameCopyFloor(benchmark::State& state) {
    bench::FloorProbe probe;
    for (auto _ : state) probe.Sample();
    state.counters["floor_ms"] = probe.MedianMs();
    state.counters["floor_min_ms"] = probe.MinMs();
    state.counters["floor_max_ms"] = probe.MaxMs();
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(bench::FloorProbe::kFrameBytes));
}

}  // namespace

BENCHMARK(BM_FrameCopyFloor)->Iterations(kSamples)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
