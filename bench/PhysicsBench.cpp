// Costs of the physics layer against a plain loop over the same data: ray casts through a field
// of boxes, a physics step with many movers inside trigger volumes, and crowds walking the grid.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/physics/BoxGrid.h"
#include "support/AllocationCount.h"

#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace aq;

struct Box {
    Vec3 lo, hi;
};

std::vector<Box> Field(int n) {
    std::vector<Box> boxes;
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    for (int i = 0; i < n; ++i) {
        Vec3 c(static_cast<float>(i % side) * 4.0f, 0, static_cast<float>(i / side) * 4.0f);
        boxes.push_back({c - Vec3(0.5f), c + Vec3(0.5f)});
    }
    return boxes;
}

Ray RayFor(int k, int n) {
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    float z = static_cast<float>(k % side) * 4.0f;
    return Ray{Vec3(-10, 0, z + 0.1f), Vec3(1, 0, 0)};
}

void RaycastBullet(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    World world;
    for (const Box& b : Field(n)) {
        GameObject& o = world.CreateObject("Box");
        o.transform().setPosition((b.lo + b.hi) * 0.5f);
        o.AddComponent<BoxCollider>();
    }
    int k = 0;
    for (auto _ : state) {
        RaycastHit hit;
        benchmark::DoNotOptimize(
            Physics::Raycast(world, RayFor(k++, n), hit, state.range(1) ? 20.0f : kInfinity));
    }
}

// The same question answered by testing every box.
void RaycastPlainLoop(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    std::vector<Box> boxes = Field(n);
    int k = 0;
    for (auto _ : state) {
        Ray r = RayFor(k++, n);
        float best = state.range(1) ? 20.0f : 1e30f;
        for (const Box& b : boxes) {
            float t0 = 0, t1 = best;
            bool miss = false;
            for (int a = 0; a < 3 && !miss; ++a) {
                if (std::abs(r.direction[a]) < 1e-9f) {
                    miss = r.origin[a] < b.lo[a] || r.origin[a] > b.hi[a];
                    continue;
                }
                float inv = 1.0f / r.direction[a];
                float ta = (b.lo[a] - r.origin[a]) * inv, tb = (b.hi[a] - r.origin[a]) * inv;
                if (ta > tb) std::swap(ta, tb);
                t0 = std::max(t0, ta);
                t1 = std::min(t1, tb);
                miss = t0 > t1;
            }
            if (!miss) best = t0;
        }
        benchmark::DoNotOptimize(best);
    }
}

// One fixed step with n kinematic spheres among 100 trigger spheres, one in `every` of them moved
// a little (1: all of them; 10: a herd that mostly stands, whose idle bodies should cost little).
void StepWithTriggers(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    const size_t every = static_cast<size_t>(state.range(1));
    World world;
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    for (int j = 0; j < 100; ++j) {
        GameObject& o = world.CreateObject("Trigger");
        o.transform().setPosition(
            Vec3(static_cast<float>(j % 10) * side * 0.3f, 0, static_cast<float>(j / 10) * side * 0.3f));
        auto& s = o.AddComponent<SphereCollider>();
        s.radius = 3;
        s.isTrigger = true;
    }
    std::vector<Transform*> movers;
    for (int i = 0; i < n; ++i) {
        GameObject& o = world.CreateObject("Mover");
        o.transform().setPosition(
            Vec3(static_cast<float>(i % side) * 3.0f, 0, static_cast<float>(i / side) * 3.0f));
        o.AddComponent<SphereCollider>().radius = 0.5f;
        o.AddComponent<Rigidbody>().isKinematic = true;
        movers.push_back(&o.transform());
    }
    PhysicsWorld& physics = world.system<PhysicsWorld>();
    float dir = 0.05f;
    for (auto _ : state) {
        dir = -dir;
        for (size_t i = 0; i < movers.size(); i += every)
            movers[i]->setPosition(movers[i]->position() + Vec3(dir, 0, 0));
        physics.FixedStep(0.02f);
    }
    state.counters["pairs"] = static_cast<double>(physics.touchingPairCount());
}

// Clumps of `crowd` boxes, each packed into one cell, jumping from cell to cell of a field whose
// cells all exist: a clump keeps crowding cells it has not crowded before, and leaves others.
void GridCrowdsJump(benchmark::State& state) {
    const int crowd = static_cast<int>(state.range(0));
    constexpr int kSide = 100;  // cells of 2 m a side
    BoxGrid grid(2.0f, 0.02f);
    for (int z = 0; z < kSide; ++z)
        for (int x = 0; x < kSide; ++x) {
            const Vec3 lo(static_cast<float>(x) * 2 + 1.4f, 0, static_cast<float>(z) * 2 + 1.4f);
            grid.Add(nullptr, lo, lo + Vec3(0.2f, 1, 0.2f), 2);
        }
    std::vector<int> slots;
    for (int i = 0; i < 20 * crowd; ++i)
        slots.push_back(grid.Add(nullptr, Vec3(0.5f), Vec3(0.7f), 1));
    uint32_t seed = 1;
    auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    const size_t before = AllocationCount();
    size_t moves = 0;
    for (auto _ : state) {
        for (size_t c = 0; c < slots.size(); c += static_cast<size_t>(crowd)) {
            const Vec3 cell(static_cast<float>(next() % kSide) * 2, 0,
                            static_cast<float>(next() % kSide) * 2);
            for (size_t i = c; i < c + static_cast<size_t>(crowd); ++i) {
                const Vec3 lo = cell + Vec3(0.2f + 0.04f * static_cast<float>(i - c), 0, 0.2f);
                grid.Move(slots[i], lo, lo + Vec3(0.2f, 1, 0.2f));
            }
        }
        moves += slots.size();
    }
    state.counters["allocs/move"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(moves);
}

// Second argument 1: a probe ray of 20 units; 0: a ray without limit along a whole row of boxes.
BENCHMARK(RaycastBullet)->ArgsProduct({{100, 1000, 10000}, {1, 0}});
BENCHMARK(RaycastPlainLoop)->ArgsProduct({{100, 1000, 10000}, {1, 0}});
BENCHMARK(StepWithTriggers)->ArgsProduct({{100, 1000, 5000}, {1, 10}})->Unit(benchmark::kMicrosecond);
BENCHMARK(GridCrowdsJump)->Arg(6)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
