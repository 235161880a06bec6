#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"

namespace aq {

// Removes dead bodies and other temporary objects after a while; a body with a physics body
// drops through the ground first.
class DestroyObjectC : public Behaviour {
    AQ_CLASS(DestroyObjectC, Behaviour)
  public:
    float duration = 0;
    const Prefab* DestroyEffect = nullptr;

    void Start() override;

  private:
    Routine WithEffect();
    Routine DropBody();
};

}  // namespace aq
