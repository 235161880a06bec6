/*
 * Each frame turns the input axes into a ground direction relative to the camera and hands it to
 * the CharacterMotor together with speed limits and the jump flag. The only thing changed on the
 * character directly is its yaw. The run state is refreshed first because Speed() reads it, and
 * nothing at all happens without a motor.
 */
#include "kit/PlayerInputController.h"

#include <algorithm>
#include <cmath>

#include "combat/PlayerAnimationC.h"
#include "combat/PlayerKinetraAnimationC.h"
#include "kit/CharacterMotor.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "status/StatusC.h"

namespace aq {

AQ_REGISTER(PlayerInputController) {
    r.field("walkSpeed", &PlayerInputController::walkSpeed);
    r.field("runSpeed", &PlayerInputController::runSpeed);
    r.field("turnSpeed", &PlayerInputController::turnSpeed);
    r.field("running", &PlayerInputController::running);
    r.field("cameraTransform", &PlayerInputController::cameraTransform);
    r.field("motor", &PlayerInputController::motor);
}

void PlayerInputController::Start() {
    if (!motor) motor = GetComponent<CharacterMotor>();
}

// The camera found by tag is kept, so the search is repeated only while the reference is empty.
Transform* PlayerInputController::View() {
    if (!cameraTransform)
        if (GameObject* cam = world().FindWithTag("MainCamera")) cameraTransform = &cam->transform();
    return cameraTransform.get();
}

// isRunning is a static member of either animation class, so the component only decides which one
// is read; the Kinetra one wins if both are present.
bool PlayerInputController::Running() const {
    // The run/walk toggle lives in whichever animation controller the character has.
    if (GetComponent<PlayerKinetraAnimationC>()) return PlayerKinetraAnimationC::isRunning;
    if (GetComponent<PlayerAnimationC>()) return PlayerAnimationC::isRunning;
    return running;
}

void PlayerInputController::Update() {
    CharacterMotor* m = motor.get();
    if (!m) return;
    const Input& in = input();
    running = Running();

    // The view's heading on the ground; without a camera the character's own.
    Transform* view = View();
    float heading = (view ? view->eulerAngles() : transform().eulerAngles()).y;
    // Only the yaw is used, so a camera looking down does not push the character into the ground.
    Quat flat = math::Euler(Vec3(0, heading, 0));
    Vec3 stick(in.GetAxis("Horizontal"), 0, in.GetAxis("Vertical"));
    // Capping the length stops diagonals from being faster: axes of 1 and 1 have length 1.41 but
    // push 1, while a half-pressed stick keeps its 0.5.
    float push = std::min(1.0f, glm::length(stick));
    Vec3 wish = push > 1e-4f ? flat * (stick / glm::length(stick)) * push : Vec3(0, 0, 0);

    m->movement.maxForwardSpeed = Speed();
    m->movement.maxSidewaysSpeed = Speed();
    m->movement.maxBackwardsSpeed = Speed() * 0.75f;
    m->inputMoveDirection = wish;

    // The character turns smoothly toward where it walks, so a sidestep or a step back turns it
    // round instead of strafing past an enemy it cannot face.
    if (push > 1e-4f && m->canControl) {
        // With x first, the angle is measured from +z towards +x, so a wish of (1, 0, 0) gives 90
        // degrees.
        const float want = std::atan2(wish.x, wish.z) * math::kRad2Deg;
        Vec3 e = transform().eulerAngles();
        float step = turnSpeed * time().deltaTime;
        // The difference takes the short way round: from 350 to 10 it is +20. At 720 degrees per
        // second and a 0.02 second frame the step is limited to 14.4, so the turn needs two
        // frames.
        e.y += std::clamp(math::DeltaAngle(e.y, want), -step, step);
        transform().setEulerAngles(e);
    }

    bool jumpHeld = in.GetButton("Jump") || in.GetAxis("Jump") != 0;
    // Only the change from released to held counts as a press, so holding the button after a
    // ground jump does not set off the double jump.
    bool jumpPressed = jumpHeld && !jumpWasHeld_;
    jumpWasHeld_ = jumpHeld;
    m->inputJump = jumpHeld;
    if (jumpPressed && !m->grounded && m->canControl) {
        StatusC* st = GetComponent<StatusC>();
        if (st && st->hiddenStatus.doubleJump && m->DoubleJump())
            gameObject().SendMessage("DoubleJumpAnimation");
    }
}

}  // namespace aq
