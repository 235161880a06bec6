// Where the player comes back after a revival, and the wave spawner that rings the row's start
// point with the animals the row hunts.
#include "content/EnemyTemplates.h"
#include "content/GamePlayPieces.h"
#include "content/SpawnCurve.h"
#include "platform/engine/World.h"
#include "platform/physics/SphereCollider.h"
#include "status/SpawnPlayerC.h"
#include "status/SpawnSystem.h"

namespace aq {

void BuildSpawners(GamePlayBuild& b) {
    World& w = b.world;
    const Transform& start = b.player->transform();
    GameObject& spawn = w.CreateObject("PlayerSpawnPoint");
    spawn.transform().SetPositionAndRotation(start.position(), start.rotation());
    spawn.AddComponent<SpawnPlayerC>();

    // The played character begins at the row's start point.
    const GameObject* row = b.playedRow();
    GameObject& waves = w.CreateObject("EnemySpawner");
    waves.transform().setPosition(row ? row->transform().position() : start.position());
    auto& sphere = waves.AddComponent<SphereCollider>();
    sphere.radius = 80;
    sphere.isTrigger = true;
    auto& spawner = waves.AddComponent<SpawnSystem>();
    spawner.enemyPrefab = EnemyTemplates::ForQuest(b.questIndex);
    spawner.SpawnerTag = "Enemy";
    const SpawnCurve curve = SpawnCurve::For(b.questIndex);
    spawner.maxEnemies = curve.count;
    spawner.spawnRadiusMin = curve.radiusMin;
    spawner.spawnRadiusMax = curve.radiusMax;
}

}  // namespace aq
