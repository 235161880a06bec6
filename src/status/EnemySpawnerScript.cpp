/*
 * Start looks up the player if none is set and launches spawnEnemy, a routine that makes up to
 * kDrops passes over the first entry of enemyToSpawn. Each pass picks a ground point and a
 * template, waits, then creates the enemy. DetectGround supplies the point by casting a ray
 * downwards.
 */
#include "status/EnemySpawnerScript.h"

#include "platform/engine/World.h"
#include "platform/physics/Physics.h"
#include "quest/QuestManager.h"

namespace aq {

AQ_REGISTER(EnemySpawnerScript) {
    r.field("Player", &EnemySpawnerScript::Player);
    r.field("QM", &EnemySpawnerScript::QM);
    r.field("enemyToSpawn", &EnemySpawnerScript::enemyToSpawn);
    r.method("spawnEnemy", {}, [](EnemySpawnerScript& s, std::span<const Value>) {
        s.StartRoutine(s.spawnEnemy());
        return std::string();
    });
    r.method("DetectGround", {TypeKind::Vec3}, [](EnemySpawnerScript& s, std::span<const Value> a) {
        Vec3 p{0, 0, 0};
        if (!a.empty()) TypeOf<Vec3>().fromString(&p, detail::ToText(a[0]));
        return math::ToString(s.DetectGround(p));
    });
}

void EnemySpawnerScript::Start() {
    if (!Player) Player = world().FindWithTag("Player");
    QM = QuestManager::ins;
    StartRoutine(spawnEnemy());
}

Routine EnemySpawnerScript::spawnEnemy() {
    if (enemyToSpawn.empty()) co_return;
    for (int placed = 0; placed < kDrops; ++placed) {
        const EnemyData& data = enemyToSpawn[0];
        // Tested again on each pass, because the player or the templates may change during the
        // wait below.
        if (!Player || data.Enemies.empty()) co_return;
        const float x = random().RangeFloat(50, data.Radius);
        const float z = random().RangeFloat(50, data.Radius);
        const Vec3 at = DetectGround(Player->transform().position() + Vec3(x, 20, z));
        // The last template is drawn only when it is the only one.
        const int r = random().RangeInt(0, static_cast<int>(data.Enemies.size()) - 2);
        const Prefab* p = data.Enemies[static_cast<size_t>(r)];
        // The point is already fixed here, so the enemy appears relative to where the player stood
        // before the delay.
        co_await Wait(data.delay);
        // A null template still uses up one of the drops.
        if (!p) continue;
        GameObject& enemy = world().Instantiate(*p);
        enemy.transform().setPosition(at);
    }
}

Vec3 EnemySpawnerScript::DetectGround(Vec3 position) {
    RaycastHit hit;
    if (Physics::Raycast(world(), position, Vec3(0, -1, 0), hit, 1000)) return hit.point;
    return position;
}

}  // namespace aq
