// The physics of a busy field: 400 moving colliders (250 solid blocks falling in rows, 150
// trigger bullets flying up at -6, 0 and +6 degrees), stepped for 10,000 fixed steps. Reports
// the median and the 99th percentile of one step's cost (moving the objects is not counted).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Scene.h"

using namespace engine;

namespace {

constexpr Vector2 kScreen{1080.0f, 1920.0f};
constexpr int kBlocks = 250;
constexpr int kBullets = 150;
constexpr int kSteps = 10000;

class HitCounter : public Component {
public:
    long long hits = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++hits; }
    void OnCollisionEnter2D(const Collision2D&) override { ++hits; }
};

struct Mover {
    GameObject* object;
    Vector2 velocity;  // pixels per step
};

void PhysicsStep(benchmark::State& state) {
    Physics2D physics;
    Scene scene(kScreen);
    scene.services().physics = &physics;
    std::vector<Mover> movers;
    movers.reserve(kBlocks + kBullets);

    // Ten blocks a row with small gaps, 25 rows over 3000 pixels: blocks never touch each other.
    const float cell = kScreen.x / 10.0f;
    for (int i = 0; i < kBlocks; ++i) {
        GameObject& block = scene.CreateObject("Enemy");
        const int row = i / 10;
        block.transform().SetPosition({cell * (static_cast<float>(i % 10) + 0.5f), static_cast<float>(row) * 120.0f, 0});
        block.AddComponent<BoxCollider2D>().SetSize({cell - 8.0f, 100.0f});
        block.AddComponent<HitCounter>();
        movers.push_back({&block, {0.0f, -320.0f * Clock::kFixedDeltaTime}});
    }
    for (int i = 0; i < kBullets; ++i) {
        GameObject& bullet = scene.CreateObject("Bullet");
        const float angle = static_cast<float>(i % 3 - 1) * 6.0f;
        bullet.transform().SetLocalRotation(angle);
        bullet.transform().SetPosition({300.0f + static_cast<float>(i % 17) * 30.0f, static_cast<float>(i) * 12.0f, 0});
        auto& box = bullet.AddComponent<BoxCollider2D>();
        box.SetSize({43.2f, 72.0f});
        box.SetTrigger(true);
        bullet.AddComponent<HitCounter>();
        movers.push_back({&bullet, Rotate({0.0f, 1800.0f / 60.0f}, angle)});
    }

    std::vector<double> costs;
    costs.reserve(kSteps);
    for (auto _ : state) {
        costs.clear();
        for (int step = 0; step < kSteps; ++step) {
            for (Mover& m : movers) {
                Vector3 p = m.object->transform().position() + Vector3(m.velocity);
                // Off the field: jump back to the other end, as rows and pooled bullets do.
                if (p.y < -100.0f) p.y += 3000.0f;
                if (p.y > kScreen.y + 200.0f) p.y -= kScreen.y + 400.0f;
                m.object->transform().SetPosition(p);
            }
            const auto start = std::chrono::steady_clock::now();
            physics.Simulate(Clock::kFixedDeltaTime);
            const auto end = std::chrono::steady_clock::now();
            costs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
    }
    std::sort(costs.begin(), costs.end());
    state.counters["median_ms"] = costs[costs.size() / 2];
    state.counters["p99_ms"] = costs[costs.size() * 99 / 100];
    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
}

BENCHMARK(PhysicsStep)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
