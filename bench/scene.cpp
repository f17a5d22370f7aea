// Steps a scene of 500 objects, each with a small Update, through the frame loop without
// drawing, and reports the median cost of a frame and the heap allocations per frame once
// the loop has warmed up. Goal: under 0.1 ms per frame and no allocation at all.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/app/FrameLoop.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Scene.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutSystem.h"

namespace {


// Drifts sideways and wraps around the screen: a touch of maths and a transform write, like
// the game's movers.
class Drifter : public engine::Component {
public:
    explicit Drifter(float speed) : m_speed(speed) {}

protected:
    void Update() override {
        engine::RectTransform& rect = transform();
        engine::Vector3 p = rect.position();
        p.x += m_speed * clock().deltaTime();
        if (p.x > 1080.0f) p.x -= 1080.0f;
        rect.SetPosition(p);
    }

private:
    float m_speed;
};

void SceneFrames(benchmark::State& state) {
    constexpr int kObjects = 500;
    constexpr int kWarmupFrames = 100;
    constexpr int kFrames = 10000;
    constexpr float kFrameTime = 1.0f / 60.0f;

    for (auto _ : state) {
        // Every system but drawing takes part, idle, as in a headless run of the game; made
        // before the scene, so they outlive it.
        engine::EventSystem events;
        engine::Physics2D physics;
        engine::AnimationSystem animation;
        engine::LayoutSystem layout;
        engine::Scene scene({1080, 1920});
        // A few parents with children, as the field's rows hold their cells.
        for (int row = 0; row < kObjects / 10; ++row) {
            engine::GameObject& parent = scene.CreateObject("row");
            parent.AddComponent<Drifter>(10.0f);
            for (int cell = 0; cell < 9; ++cell) {
                scene.CreateObject("cell", &parent).AddComponent<Drifter>(static_cast<float>(cell));
            }
        }
        engine::FrameLoop loop(scene, engine::FrameSystems{&events, &physics, &animation, &layout, nullptr});
        for (int i = 0; i < kWarmupFrames; ++i) loop.Step(kFrameTime);

        std::vector<double> frameMs(kFrames);
        const long long allocationsBefore = counting::AllocationCount();
        for (int i = 0; i < kFrames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            loop.Step(kFrameTime);
            const auto end = std::chrono::steady_clock::now();
            frameMs[static_cast<std::size_t>(i)] = std::chrono::duration<double, std::milli>(end - start).count();
        }
        const long long allocations = counting::AllocationCount() - allocationsBefore;

        std::nth_element(frameMs.begin(), frameMs.begin() + kFrames / 2, frameMs.end());
        state.counters["median_ms_per_frame"] = frameMs[kFrames / 2];
        state.counters["allocations_per_frame"] = static_cast<double>(allocations) / kFrames;
        state.counters["objects"] = static_cast<double>(kObjects);
    }
}
BENCHMARK(SceneFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
