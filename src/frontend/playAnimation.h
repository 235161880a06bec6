#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class Animator;

// Keeps a display model in its standing pose.
class playAnimation : public Behaviour {
    AQ_CLASS(playAnimation, Behaviour)
  public:
    Ref<Animator> anim;

    void Start() override;
    void Update() override;
};

}  // namespace aq
