// The formatter runs every frame a score or a block's count changes.
#include <benchmark/benchmark.h>

#include <array>

#include "core/GameDataManager.h"

namespace {

void BM_StringSimple(benchmark::State& state) {
    // Short numbers, every suffix group, and the rounding edge.
    constexpr std::array<float, 12> kValues{0.0f,   7.0f,     123.456f, 999.0f,     1234.0f, 99999.99f,
                                            1234567.0f, 1999999.875f, 9876540000.0f, 2.5e12f, 1e15f, 3.0e38f};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(blockshot::GameDataManager::StringSimple(kValues[i]).data());
        i = (i + 1) % kValues.size();
    }
}
BENCHMARK(BM_StringSimple);

}  // namespace

BENCHMARK_MAIN();
