#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"

namespace aq {

// An attack object that flies straight for its life time and ends on the first enemy it meets.
class BulletShotC : public Behaviour {
    AQ_CLASS(BulletShotC, Behaviour)
  public:
    float Speed = 20;
    Vec3 relativeDirection{0, 0, 1};
    float duration = 1;
    const Prefab* hitEffect = nullptr;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace aq
