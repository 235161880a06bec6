#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflection.h"

namespace aq {

class CharacterController;

// Moves a character controller from a wished direction (set by an input controller or an AI):
// accelerates towards the wished ground speed (forward, sideways and backwards limits blend by
// direction), falls under gravity up to a fall-speed cap and jumps. With canControl off the
// wished direction and jumps are ignored; gravity still acts.
class CharacterMotor : public Behaviour {
    AQ_CLASS(CharacterMotor, Behaviour)
  public:
    struct Movement {
        float maxForwardSpeed = 6;
        float maxSidewaysSpeed = 5;
        float maxBackwardsSpeed = 4;
        float maxGroundAcceleration = 40;
        float maxAirAcceleration = 15;
        float gravity = 10;
        float maxFallSpeed = 20;
        Vec3 velocity{0, 0, 0};
        static void Reflect(Fields<Movement>& r);
    };
    struct Jumping {
        bool enabled = true;
        float baseHeight = 1.2f;  // height of a jump
        bool jumping = false;
        bool doubleJumped = false;
        static void Reflect(Fields<Jumping>& r);
    };

    bool canControl = true;
    bool useFixedUpdate = false;
    Vec3 inputMoveDirection{0, 0, 0};  // world direction, length up to 1
    bool inputJump = false;            // held this frame
    Movement movement;
    Jumping jumping;
    bool grounded = false;
    Ref<CharacterController> controller;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    // One step of dt seconds.
    void Step(float dt);
    // A second jump in the air, once per airtime, when allowed.
    bool DoubleJump();
    void SetControllable(bool on) { canControl = on; }
    bool IsJumping() const { return jumping.jumping; }

  private:
    float MaxSpeedIn(const Vec3& localDir) const;
    float JumpSpeed() const;
    // After a grounded step that left the ground: down onto ground within walking slope, if any.
    int KeepOnGround(CharacterController& cc, float step);
    bool jumpHeld_ = false;
};

}  // namespace aq
