#include "kit/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"
#include "platform/physics/CharacterController.h"

namespace aq {

void CharacterMotor::Movement::Reflect(Fields<Movement>& r) {
    r.field("maxForwardSpeed", &Movement::maxForwardSpeed);
    r.field("maxSidewaysSpeed", &Movement::maxSidewaysSpeed);
    r.field("maxBackwardsSpeed", &Movement::maxBackwardsSpeed);
    r.field("maxGroundAcceleration", &Movement::maxGroundAcceleration);
    r.field("maxAirAcceleration", &Movement::maxAirAcceleration);
    r.field("gravity", &Movement::gravity);
    r.field("maxFallSpeed", &Movement::maxFallSpeed);
    r.field("velocity", &Movement::velocity);
}

void CharacterMotor::Jumping::Reflect(Fields<Jumping>& r) {
    r.field("enabled", &Jumping::enabled);
    r.field("baseHeight", &Jumping::baseHeight);
    r.field("jumping", &Jumping::jumping);
    r.field("doubleJumped", &Jumping::doubleJumped);
}

AQ_REGISTER(CharacterMotor) {
    r.field("canControl", &CharacterMotor::canControl);
    r.field("useFixedUpdate", &CharacterMotor::useFixedUpdate);
    r.field("inputMoveDirection", &CharacterMotor::inputMoveDirection);
    r.field("inputJump", &CharacterMotor::inputJump);
    r.field("movement", &CharacterMotor::movement);
    r.field("jumping", &CharacterMotor::jumping);
    r.field("grounded", &CharacterMotor::grounded);
    r.field("controller", &CharacterMotor::controller);
    r.method("SetControllable", &CharacterMotor::SetControllable);
    r.method("DoubleJump", &CharacterMotor::DoubleJump);
    r.method("IsJumping", &CharacterMotor::IsJumping);
}

void CharacterMotor::Awake() {
    if (!controller) controller = GetComponent<CharacterController>();
}

void CharacterMotor::Update() {
    if (!useFixedUpdate) Step(time().deltaTime);
}

void CharacterMotor::FixedUpdate() {
    if (useFixedUpdate) Step(time().fixedDeltaTime);
}

float CharacterMotor::MaxSpeedIn(const Vec3& localDir) const {
    // An ellipse of speeds: forward, sideways and backwards limits blend by direction.
    if (glm::length(localDir) < 1e-5f) return 0;
    Vec3 d = glm::normalize(localDir);
    float zAxis = d.z > 0 ? movement.maxForwardSpeed : movement.maxBackwardsSpeed;
    float a = d.x * movement.maxSidewaysSpeed;
    float b = d.z * zAxis;
    return std::sqrt(a * a + b * b) / std::max(1e-5f, std::sqrt(d.x * d.x + d.z * d.z));
}

void CharacterMotor::Step(float dt) {
    CharacterController* cc = controller.get();
    if (!cc || dt <= 0) return;

    // Horizontal: accelerate towards the wished velocity; nothing is wished without control.
    Vec3 wish(0, 0, 0);
    if (canControl) {
        Vec3 dir(inputMoveDirection.x, 0, inputMoveDirection.z);
        float len = glm::length(dir);
        if (len > 1) dir /= len;
        if (len > 1e-5f) {
            Vec3 local = transform().InverseTransformDirection(dir);
            float lenLocal = std::min(1.0f, glm::length(dir));
            wish = glm::normalize(dir) * MaxSpeedIn(local) * lenLocal;
        }
    }
    Vec3 flat(movement.velocity.x, 0, movement.velocity.z);
    if (!canControl) {
        flat = Vec3(0, 0, 0);  // the input never carries it on
    } else {
        float accel = (grounded ? movement.maxGroundAcceleration : movement.maxAirAcceleration) * dt;
        flat = math::MoveTowards(flat, wish, accel);
    }

    // Vertical: jump from the ground, otherwise fall, never faster than maxFallSpeed.
    float vy = movement.velocity.y;
    bool jumpNow = canControl && inputJump && !jumpHeld_;
    jumpHeld_ = inputJump;
    if (grounded) {
        jumping.jumping = false;
        jumping.doubleJumped = false;
        vy = std::min(vy, 0.0f);
        if (jumpNow && jumping.enabled) {
            vy = std::sqrt(2 * std::max(0.0f, movement.gravity) * jumping.baseHeight);
            jumping.jumping = true;
        }
    }
    vy -= movement.gravity * dt;
    vy = std::max(vy, -movement.maxFallSpeed);
    movement.velocity = Vec3(flat.x, vy, flat.z);

    Vec3 before = transform().position();
    cc->Move(movement.velocity * dt);
    grounded = cc->isGrounded();
    // What the controller really did (walls, steps) becomes the velocity kept.
    Vec3 moved = (transform().position() - before) / dt;
    movement.velocity.x = moved.x;
    movement.velocity.z = moved.z;
    if (grounded && movement.velocity.y < 0) movement.velocity.y = 0;
}

bool CharacterMotor::DoubleJump() {
    if (grounded || jumping.doubleJumped || !jumping.enabled) return false;
    jumping.doubleJumped = true;
    jumping.jumping = true;
    movement.velocity.y = std::sqrt(2 * std::max(0.0f, movement.gravity) * jumping.baseHeight);
    return true;
}

}  // namespace aq
