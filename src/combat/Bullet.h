#pragma once

#include "platform/engine/Behaviour.h"

namespace aq {

// A plain forward mover: a fixed step along its own forward axis every frame, gone after ten
// seconds or when it meets an object named "Cube" (which goes with it).
class Bullet : public Behaviour {
    AQ_CLASS(Bullet, Behaviour)
  public:
    static constexpr float kStep = 0.1f;
    static constexpr float kLife = 10;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace aq
