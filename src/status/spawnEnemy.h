#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace aq {

class QuestManager;
class Transform;

// Drops a random enemy at a random spawn point at a fixed interval until the shared limit stops
// every such spawner of the scene.
class spawnEnemy : public Behaviour {
    AQ_CLASS(spawnEnemy, Behaviour)
  public:
    // Shared by every spawner; cleared when a world is created (SharedState).
    static inline bool stopEnemy = false;

    std::vector<const Prefab*> enemy;
    float spawnTime = 15;
    std::vector<Ref<Transform>> spawnPoints;
    int SpawnLimit = 0;
    Ref<QuestManager> questManager;
    int count = 0;

    void Start() override;
    void Spawn();
};

}  // namespace aq
