#pragma once

#include <string>

#include "kit/EnemyAI.h"

namespace aq {

// An enemy that wanders while it has no target: stands a while, turns to a random heading and
// walks a while. It carries the marker shown when the super attack lets the player pick it.
class PatrolAI : public EnemyAI {
    AQ_CLASS(PatrolAI, EnemyAI)
  public:
    Ref<GameObject> Target;             // pick marker, hidden in normal play
    Ref<GameObject> SelectedParticles;  // shown on a picked enemy; optional
    float patrolSpeed = 2;
    float idleDuration = 2;
    float moveDuration = 3;
    float wait = 0;
    int state = 0;  // 0 standing, 1 walking

    void Start() override;

  protected:
    void NoTarget(float dt) override;
};

}  // namespace aq
