#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace aq {

class GameObject;

// Brings an enemy back at a random spawn point, then removes itself.
class RespawnMonsterC : public Behaviour {
    AQ_CLASS(RespawnMonsterC, Behaviour)
  public:
    const Prefab* enemy = nullptr;
    std::string pointName = "SpawnPoint";
    float delay = 1.5f;
    float randomPoint = 10;

    void Start() override;

  private:
    Routine Respawn(Ref<GameObject> point);
};

}  // namespace aq
