#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class Collider;
class GamePlay;

// Lets the cub, when a row is played with it, find that row's check points (butterflies, balls):
// a check point it walks into is counted by the player's survival behaviour, as if the player had.
class CheckPointReach : public Behaviour {
    AQ_CLASS(CheckPointReach, Behaviour)
  public:
    Ref<GamePlay> counter;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace aq
