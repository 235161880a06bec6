#pragma once

#include "platform/engine/Behaviour.h"

namespace aq {

// Moves its object at a steady speed for `duration` seconds, then back the same way, and so on.
class UpDownObjectC : public Behaviour {
    AQ_CLASS(UpDownObjectC, Behaviour)
  public:
    float moveX = 0;
    float moveY = 5;
    float moveZ = 0;
    float wait = 0;
    float duration = 1;

    void Update() override;
};

}  // namespace aq
