#pragma once

#include "platform/engine/Behaviour.h"

namespace aq {

// A volume that hurts the player once each time it walks in.
class DamageAreaC : public Behaviour {
    AQ_CLASS(DamageAreaC, Behaviour)
  public:
    int damage = 50;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace aq
