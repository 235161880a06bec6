#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class CharacterMotor;
class Transform;

// Feeds the character motor from the virtual input's "Horizontal", "Vertical" and "Jump": moves
// relative to the camera's view and turns the character smoothly toward its movement, walking or running as
// the run/walk toggle of its animation controller says (`running` itself without one). A jump in the air is a
// double jump when the character's status allows one.
class PlayerInputController : public Behaviour {
    AQ_CLASS(PlayerInputController, Behaviour)
  public:
    float walkSpeed = 4;
    float runSpeed = 8;
    float turnSpeed = 720;           // degrees per second towards the movement
    bool running = false;            // follows the animator's "isRunning" when there is an animator
    Ref<Transform> cameraTransform;  // the main camera when empty
    Ref<CharacterMotor> motor;

    void Start() override;
    void Update() override;

    float Speed() const { return running ? runSpeed : walkSpeed; }

  private:
    bool Running() const;
    Transform* View();
    bool jumpWasHeld_ = false;
};

}  // namespace aq
