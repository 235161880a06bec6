#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

namespace aq {

// Makes the 2D colliders of its object move with the 2D world. A kinematic body follows its
// transform (code or dragging moves it) and still reports touches: Box2D reports nothing for
// its own kinematic bodies, so it is simulated as a dynamic body with no gravity and fixed
// rotation whose placement is taken from the transform before every step.
class Rigidbody2D : public Behaviour {
    AQ_CLASS(Rigidbody2D, Behaviour)
  public:
    bool isKinematic = false;
    float gravityScale = 1;
    bool freezeRotation = false;
    float mass = 1;

    // Read after each step; a value written by code is given to the body at the next step.
    Vec2 velocity{0, 0};
    // Where the body goes at the next step.
    void MovePosition(const Vec2& p);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Physics2DWorld;
    Vec2 writtenVelocity_{0, 0};
    bool hasMove_ = false;
    Vec2 movePosition_{0, 0};
};

}  // namespace aq
