#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace aq {

// Rattles its object's rotation for a while, the rattle dying away frame by frame.
class ShakeObject : public Behaviour {
    AQ_CLASS(ShakeObject, Behaviour)
  public:
    float ShakeDuration = 5;
    float shake_decay = 0.002f;
    float shake_intensity = 0.3f;
    Vec3 originPosition{0, 0, 0};
    Quat originRotation{1, 0, 0, 0};
    bool StartShake = false;
    float temp_shake_intensity = 0;
    float currentTime = 0;

    void Update() override;
    void Shake();
};

}  // namespace aq
