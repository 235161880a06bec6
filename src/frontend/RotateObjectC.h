#pragma once

#include "platform/engine/Behaviour.h"

namespace aq {

// Spins its object by so many degrees a second about each axis.
class RotateObjectC : public Behaviour {
    AQ_CLASS(RotateObjectC, Behaviour)
  public:
    float rotateX = 0;
    float rotateY = 5;
    float rotateZ = 0;

    void Update() override;
};

}  // namespace aq
