#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class GameObject;

// Wakes enemies placed hidden in the scene, one per interval, in order or at random.
class ActiveEnemyAfterTime : public Behaviour {
    AQ_CLASS(ActiveEnemyAfterTime, Behaviour)
  public:
    static constexpr int kRandomWakes = 3;

    float Activetime = 0;
    bool RandomEnemy = false;
    std::vector<Ref<GameObject>> Enemy;
    int i = 0;

    void Start() override;
    void Spawn();
    void RandomSpawn();
};

}  // namespace aq
