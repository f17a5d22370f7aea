// One memcpy of an 8 MB frame (1080 x 1920 x 4 bytes): the floor a software frame is measured
// against. scripts/perf runs it beside the windowed game so both see the same machine.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kFrameBytes = 1080u * 1920u * 4u;

void BM_FrameMemcpy(benchmark::State& state) {
    std::vector<unsigned char> from(kFrameBytes, 1);
    std::vector<unsigned char> to(kFrameBytes, 2);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kFrameBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(kFrameBytes));
}

}  // namespace

BENCHMARK(BM_FrameMemcpy)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
