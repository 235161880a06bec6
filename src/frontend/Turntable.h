#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class Animator;

// The customisation screen's platform: it turns slowly, and fast while its animator plays "Move"
// (a whirl while a new texture goes on).
class Turntable : public Behaviour {
    AQ_CLASS(Turntable, Behaviour)
  public:
    Ref<Animator> animator;
    float idleSpeed = 20;   // degrees per second
    float moveSpeed = 720;  // degrees per second during "Move"

    void Update() override;
};

}  // namespace aq
