// Feeds the event system a press and a lift of many distinct pointer ids, as a replay or a
// broken touch driver can, and reports the median cost per pointer over 100,000 ids. The
// work must grow with the number of ids, not with its square.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

namespace {

constexpr int kIds = 100'000;
constexpr int kBatch = 1'000;  // pointers posted between two handlings, as in a busy frame

void DistinctPointerIds(benchmark::State& state) {
    std::vector<double> perPointerUs;
    for (auto _ : state) {
        engine::Scene scene(engine::Vector2{1080.0f, 1920.0f});
        engine::GameObject& panel = scene.CreateObject("panel");
        panel.transform().SetSizeDelta({400.0f, 400.0f});
        panel.transform().SetPosition({540.0f, 960.0f, 0.0f});
        panel.AddComponent<engine::Image>();
        engine::EventSystem events;
        const auto start = std::chrono::steady_clock::now();
        for (int id = 0; id < kIds; id += kBatch) {
            for (int k = id; k < id + kBatch; ++k) {
                events.PostPointer({engine::PointerKind::Down, {540.0f, 960.0f}, k});
                events.PostPointer({engine::PointerKind::Up, {540.0f, 960.0f}, k});
            }
            events.ProcessPending(scene);
        }
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        perPointerUs.push_back(us / kIds);
    }
    std::sort(perPointerUs.begin(), perPointerUs.end());
    state.counters["us_per_pointer_median"] = perPointerUs[perPointerUs.size() / 2];
    state.counters["ms_for_100k_ids_median"] = perPointerUs[perPointerUs.size() / 2] * kIds / 1000.0;
}
BENCHMARK(DistinctPointerIds)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
