// The physics of a busy field: 400 moving colliders (250 solid blocks falling in rows, 150
// trigger bullets flying up at -6, 0 and +6 degrees), stepped for 10,000 fixed steps. Reports
// the median and the 99th percentile of one step's cost (moving the objects is not counted)
// and the heap allocations per step once warmed up. Goal: median under 0.3 ms, no allocation.
//
// The layers are the game's: blocks on 11, bullets on 12, pickups on 13, with blocks ignoring
// blocks and bullets ignoring bullets. Neighbouring blocks sit closer than Box2D's bounds
// margin, so without the matrix every block keeps live contacts with its neighbours.
// Variants:
//   NoMatrix - every layer meets every layer (the cost the matrix saves);
//   Matrix   - the game's matrix, every collider a root;
//   Nested   - the game's matrix, colliders five levels down a UI tree as in the play screen.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Scene.h"

using namespace engine;

namespace {


constexpr Vector2 kScreen{1080.0f, 1920.0f};
constexpr int kBlocks = 250;
constexpr int kBullets = 150;
constexpr int kPickups = 10;
constexpr int kSteps = 10000;
constexpr int kWarmupSteps = 500;  // Box2D's pools and our queues reach their size
constexpr int kBlockLayer = 11;
constexpr int kBulletLayer = 12;
constexpr int kPickupLayer = 13;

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

enum class Variant { NoMatrix, Matrix, Nested };

// Four full-screen containers, like the UI root, its normal layer, the play panel and the
// field; colliders go under the last one.
GameObject* MakeContainers(Scene& scene) {
    GameObject* parent = nullptr;
    for (const char* name : {"UIRoot", "UIRootNormal", "UIGamePanel", "Game"}) {
        GameObject& o = scene.CreateObject(name, parent);
        o.transform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        parent = &o;
    }
    return parent;
}

void PhysicsStep(benchmark::State& state, Variant variant) {
    Physics2D physics;
    if (variant != Variant::NoMatrix) {
        physics.IgnoreLayerCollision(kBlockLayer, kBlockLayer);
        physics.IgnoreLayerCollision(kBulletLayer, kBulletLayer);
    }
    Scene scene(kScreen);
    scene.services().physics = &physics;
    GameObject* field = variant == Variant::Nested ? MakeContainers(scene) : nullptr;
    std::vector<Mover> movers;
    movers.reserve(kBlocks + kBullets + kPickups);

    // Ten blocks a row with small gaps, 25 rows over 3000 pixels: blocks never touch each other.
    const float cell = kScreen.x / 10.0f;
    for (int i = 0; i < kBlocks; ++i) {
        GameObject& block = scene.CreateObject("Enemy", field);
        block.SetLayer(kBlockLayer);
        const int row = i / 10;
        block.transform().SetPosition({cell * (static_cast<float>(i % 10) + 0.5f), static_cast<float>(row) * 120.0f, 0});
        block.AddComponent<BoxCollider2D>().SetSize({cell - 8.0f, 100.0f});
        block.AddComponent<HitCounter>();
        movers.push_back({&block, {0.0f, -320.0f * Clock::kFixedDeltaTime}});
    }
    for (int i = 0; i < kBullets; ++i) {
        GameObject& bullet = scene.CreateObject("Bullet", field);
        bullet.SetLayer(kBulletLayer);
        const float angle = static_cast<float>(i % 3 - 1) * 6.0f;
        bullet.transform().SetLocalRotation(angle);
        bullet.transform().SetPosition({300.0f + static_cast<float>(i % 17) * 30.0f, static_cast<float>(i) * 12.0f, 0});
        auto& box = bullet.AddComponent<BoxCollider2D>();
        box.SetSize({43.2f, 72.0f});
        box.SetTrigger(true);
        bullet.AddComponent<HitCounter>();
        movers.push_back({&bullet, Rotate({0.0f, 1800.0f / 60.0f}, angle)});
    }
    // Pickups drift down with the rows and meet the bullets.
    for (int i = 0; i < kPickups; ++i) {
        GameObject& pickup = scene.CreateObject("Item", field);
        pickup.SetLayer(kPickupLayer);
        pickup.transform().SetPosition({cell * (static_cast<float>(i) + 0.5f), 60.0f + static_cast<float>(i) * 300.0f, 0});
        auto& box = pickup.AddComponent<BoxCollider2D>();
        box.SetSize({60.0f, 60.0f});
        box.SetTrigger(true);
        pickup.AddComponent<HitCounter>();
        movers.push_back({&pickup, {0.0f, -320.0f * Clock::kFixedDeltaTime}});
    }

    auto moveAll = [&] {
        for (Mover& m : movers) {
            Vector3 p = m.object->transform().position() + Vector3(m.velocity);
            // Off the field: jump back to the other end, as rows and pooled bullets do.
            if (p.y < -100.0f) p.y += 3000.0f;
            if (p.y > kScreen.y + 200.0f) p.y -= kScreen.y + 400.0f;
            m.object->transform().SetPosition(p);
        }
    };

    std::vector<double> costs;
    costs.reserve(kSteps);
    long long allocations = 0;
    for (auto _ : state) {
        costs.clear();
        for (int step = 0; step < kWarmupSteps; ++step) {
            moveAll();
            physics.Simulate(Clock::kFixedDeltaTime);
        }
        for (int step = 0; step < kSteps; ++step) {
            moveAll();
            const long long before = counting::AllocationCount();
            const auto start = std::chrono::steady_clock::now();
            physics.Simulate(Clock::kFixedDeltaTime);
            const auto end = std::chrono::steady_clock::now();
            allocations += counting::AllocationCount() - before;
            costs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
    }
    std::sort(costs.begin(), costs.end());
    state.counters["median_ms"] = costs[costs.size() / 2];
    state.counters["p99_ms"] = costs[costs.size() * 99 / 100];
    state.counters["allocations_per_step"] = static_cast<double>(allocations) / kSteps;
    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
}

BENCHMARK_CAPTURE(PhysicsStep, NoMatrix, Variant::NoMatrix)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PhysicsStep, Matrix, Variant::Matrix)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PhysicsStep, Nested, Variant::Nested)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
