// One headless frame of the level while a quest is being played: the whole scene (terrain,
// scenery, the player and the cub, the wave spawner with its animals) on one core.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "content/GamePlayScene.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "quest/QuestManager.h"

namespace {

using namespace aq;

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

    for (auto _ : state)
        w.Step(1.0f / 60);

    std::vector<GameObject*> enemies;
    w.FindGameObjectsWithTag("Enemy", enemies);
    state.counters["enemies"] = static_cast<double>(enemies.size());
    w.setServices(nullptr);
}
// Rows 1 and 8: a small hunt and a larger one.
BENCHMARK(LevelFrame)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
