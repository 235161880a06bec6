#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace aq {

// One short shake of the camera on request. The follow camera adds `offset` after placing the
// camera; without one the shake moves the object itself around where it stood.
class CameraShake : public Behaviour {
    AQ_CLASS(CameraShake, Behaviour)
  public:
    float shakeDuration = 0.3f;
    float shakeAmount = 0.15f;
    float remaining = 0;
    Vec3 offset{0, 0, 0};

    void Shake();
    void LateUpdate() override;

  private:
    Vec3 applied_{0, 0, 0};
};

}  // namespace aq
