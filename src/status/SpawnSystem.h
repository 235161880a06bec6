#pragma once

#include <string>
#include <vector>

#include "core/StaticInstance.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace aq {

class GameObject;
class SphereCollider;

// The enemy-wave spawner: keeps up to maxEnemies enemies in a ring around itself, removes the
// ones that walk out of its removal sphere and refills after every kill or removal.
class SpawnSystem : public Behaviour, public StaticInstance<SpawnSystem> {
    AQ_CLASS(SpawnSystem, Behaviour)
  public:
    // Spawned enemies carry this in their name; only they are counted and removed.
    static constexpr const char* kPooled = "_Pooled";

    std::vector<const Prefab*> enemyPrefab;
    float spawnHeightOffset = 0;
    float spawnRadiusMin = 20;
    float spawnRadiusMax = 30;
    float spawnDelay = 0.5f;
    bool useTerrain = true;
    std::vector<float> enemyHeight;  // character-controller height of each template
    int curWave = 1;
    bool isSpawning = false;
    int maxEnemies = 10;
    std::vector<Ref<GameObject>> curEnemies;
    Vec3 spawnPoint{0, 0, 0};
    std::string SpawnerTag;
    int length = 0;
    Ref<SphereCollider> destroyer;
    int totalEnemies = 0;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    Routine SpawnEnemy();
    Vec3 FindSpawnPoint(float spawnRadius, int angleInDegrees, int x);
    void CheckEnemiesLeft();
    void DestroyAllEnemies();
    void IncreaseWave();
    void UpdateValues();

    // Searches by SpawnerTag and returns how many of them this spawner made.
    int CountSpawned();
    // The height of a template's character controller, 0 when it has none.
    static float TemplateHeight(World& world, const Prefab* prefab);

  private:
    void RecordHeights();
    void StartRun();
    void IgnoreNonEnemy(Collider& other, const char* message);
    static bool IsSpawned(const GameObject& o);

    std::vector<GameObject*> tagged_;  // reused by each count
};

}  // namespace aq
