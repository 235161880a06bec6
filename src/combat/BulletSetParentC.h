#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"

namespace aq {

// An attack object that rides along with its shooter for its life time; walls end it unless it
// penetrates.
class BulletSetParentC : public Behaviour {
    AQ_CLASS(BulletSetParentC, Behaviour)
  public:
    float duration = 1;
    bool penetrate = false;
    const Prefab* hitEffect = nullptr;
    bool setRotation = false;
    Vec3 rotationSetTo{0, 0, 0};  // Euler angles, degrees

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace aq
