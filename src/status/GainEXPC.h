#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class GameObject;

// An experience pick-up: gives its experience to the player as soon as it exists.
class GainEXPC : public Behaviour {
    AQ_CLASS(GainEXPC, Behaviour)
  public:
    int expGain = 20;
    Ref<GameObject> player;

    void Start() override;
};

}  // namespace aq
