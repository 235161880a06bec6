#pragma once

#include "platform/engine/Behaviour.h"

namespace aq {

class GameObject;

// A healing skill object: at its start it heals its shooter (the bullet damage's shooter on the
// same object) and, with a radius, every character of the shooter's side around it, and may start
// a buff on each (1 barrier, 2 magic barrier, 3 brave, 4 faith; 0 none).
class HealSkill : public Behaviour {
    AQ_CLASS(HealSkill, Behaviour)
  public:
    int hpRestore = 20;
    int mpRestore = 0;
    float radius = 0;  // 0: the shooter alone
    int buffId = 0;
    float buffDuration = 10;
    int buffAmount = 5;
    int healed = 0;

    void Start() override;
    // Heals one living character and starts the buff on it; false when it has no status or is dead.
    bool HealOne(GameObject& who);
};

}  // namespace aq
