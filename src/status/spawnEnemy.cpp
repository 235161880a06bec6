/*
 * Places enemy copies from a repeating timer. Start sets the timer, and each tick of Spawn draws a
 * point and a prefab, then gives up if the shared stop flag is up. The count belongs to one
 * spawner but the flag to them all, so the first to reach its limit halts the rest.
 */
#include "status/spawnEnemy.h"

#include "platform/engine/SharedState.h"
#include "platform/engine/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "quest/QuestManager.h"

namespace aq {

namespace {
// Shared with every copy of the class, and back to its first value in each new world.
[[maybe_unused]] const bool kSharedStateReset = SharedState::Register([] { spawnEnemy::stopEnemy = false; });
}  // namespace

AQ_REGISTER(spawnEnemy) {
    r.property(
        "stopEnemy", [](const spawnEnemy&) { return spawnEnemy::stopEnemy; },
        [](spawnEnemy&, bool v) { spawnEnemy::stopEnemy = v; });
    r.field("enemy", &spawnEnemy::enemy);
    r.field("spawnTime", &spawnEnemy::spawnTime);
    r.field("spawnPoints", &spawnEnemy::spawnPoints);
    r.field("SpawnLimit", &spawnEnemy::SpawnLimit);
    r.field("questManager", &spawnEnemy::questManager);
    r.field("count", &spawnEnemy::count);
    r.method("Spawn", &spawnEnemy::Spawn);
}

void spawnEnemy::Start() {
    questManager = QuestManager::ins;
    stopEnemy = false;
    InvokeRepeating("Spawn", spawnTime, spawnTime);
}

void spawnEnemy::Spawn() {
    if (spawnPoints.empty() || enemy.empty()) return;
    // Both draws come before the stop check, so a stopped spawner still takes two random numbers
    // per tick.
    const int a = random().RangeInt(0, static_cast<int>(spawnPoints.size()) - 1);
    const int b = random().RangeInt(0, static_cast<int>(enemy.size()) - 1);
    if (stopEnemy) return;
    const Ref<Transform>& point = spawnPoints[static_cast<size_t>(a)];
    const Prefab* p = enemy[static_cast<size_t>(b)];
    if (!point || !p) return;
    GameObject& copy = world().Instantiate(*p, point->position(), point->rotation(), &transform());
    ++count;
    if (questManager && (questManager->currentQuest == 20 || questManager->currentQuest == 21) &&
        copy.CompareTag("insect"))
        if (auto* capsule = copy.GetComponentInChildren<CapsuleCollider>(true)) capsule->setEnabled(true);
    // The test is for equality after the increment: with a limit of 3 the third copy raises the
    // flag. Counting from 0, a limit of 0 is never met and sets no bound.
    if (count == SpawnLimit) stopEnemy = true;
}

}  // namespace aq
