// One headless frame of the level while a quest is being played: the whole scene (terrain,
// scenery, the player and the cub, the wave spawner with its animals) on one core, with the heap
// allocations of each frame counted (support/AllocationCount, and Bullet's own apart).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "content/GamePlayScene.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "quest/QuestManager.h"
#include "support/AllocationCount.h"
#include "support/BulletAllocationCount.h"

namespace {

using namespace aq;

// One timed frame, out of line (and not a tail call) so that a profiler can tell it from the
// warm-up frames.
[[gnu::noinline]] void Frame(World& w) {
    w.Step(1.0f / 60);
    benchmark::ClobberMemory();
}

void LevelFrame(benchmark::State& state) {
    World w;
    std::unique_ptr<Services> services = Services::InMemory(w.log);
    w.setServices(services.get());
    services->settings().SetInt("Tutorial", 1);
    services->settings().SetInt("CurrentQuest", static_cast<int>(state.range(0)));
    services->settings().SetInt("Level", 30);
    if (!w.LoadSceneNow(gameplay::kSceneName) || !QuestManager::ins) {
        state.SkipWithError("the level did not build");
        return;
    }
    auto run = [&w](int frames) {
        for (int i = 0; i < frames; ++i)
            w.Step(1.0f / 60);
    };
    run(120);
    QuestManager::ins->StartGame();
    run(20 * 60);  // the spawner fills up to its cap

    const size_t before = AllocationCount(), bulletBefore = BulletAllocationCount();
    size_t allocating = 0;  // frames that allocated at all: the spawner's, when it builds an animal
    for (auto _ : state) {
        const size_t at = AllocationCount();
        Frame(w);
        allocating += AllocationCount() != at ? 1 : 0;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(AllocationCount() - before) / frames);
    state.counters["allocating frames"] = benchmark::Counter(static_cast<double>(allocating) / frames);
    state.counters["bullet allocs/frame"] =
        benchmark::Counter(static_cast<double>(BulletAllocationCount() - bulletBefore) / frames);

    std::vector<GameObject*> enemies;
    w.FindGameObjectsWithTag("Enemy", enemies);
    state.counters["enemies"] = static_cast<double>(enemies.size());
    w.setServices(nullptr);
}
// Rows 1 and 8: a small hunt and a larger one.
BENCHMARK(LevelFrame)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
