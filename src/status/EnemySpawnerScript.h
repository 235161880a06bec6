#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "status/EnemyData.h"

namespace aq {

class GameObject;
class QuestManager;

// Drops five enemies near the player, one after another.
class EnemySpawnerScript : public Behaviour {
    AQ_CLASS(EnemySpawnerScript, Behaviour)
  public:
    static constexpr int kDrops = 5;

    Ref<GameObject> Player;
    Ref<QuestManager> QM;
    std::vector<EnemyData> enemyToSpawn = std::vector<EnemyData>(1);

    void Start() override;

    Routine spawnEnemy();
    // The ground straight below a position (1000 units at most), or the position itself.
    Vec3 DetectGround(Vec3 position);
};

}  // namespace aq
