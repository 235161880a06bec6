#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"

namespace aq {

// On the projectile of a summoning skill: places a pet beside where the projectile appears, gives
// it the shooter as master and replaces the shooter's previous pet, then ends the projectile.
class SpawnPetC : public Behaviour {
    AQ_CLASS(SpawnPetC, Behaviour)
  public:
    const Prefab* petPrefab = nullptr;
    float additionY = 0.3f;  // height above the projectile

    // The shooter is known only once the attacker has handed the projectile its values, so this
    // acts before the projectile's first frame rather than when it is made.
    void Start() override;
};

}  // namespace aq
