#pragma once

#include "platform/engine/Behaviour.h"

namespace aq {

// A display model that turns by itself and follows the pointer while the secondary button drags.
class RotateObjectWithSwipe : public Behaviour {
    AQ_CLASS(RotateObjectWithSwipe, Behaviour)
  public:
    float horizontalSpeed = 1;
    float verticalSpeed = 1;
    float rotationSpeed = 0.25f;

    void FixedUpdate() override;
};

}  // namespace aq
