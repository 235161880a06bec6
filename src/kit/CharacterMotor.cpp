#include "kit/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Visual.h"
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
    Vec3 d(localDir.x, 0, localDir.z);
    if (glm::length(d) < 1e-5f) return 0;
    d = glm::normalize(d);
    float along = d.z > 0 ? movement.maxForwardSpeed : movement.maxBackwardsSpeed;
    return std::sqrt(d.x * movement.maxSidewaysSpeed * d.x * movement.maxSidewaysSpeed +
                     d.z * along * d.z * along);
}

void CharacterMotor::Step(float dt) {
    CharacterController* cc = controller.get();
    if (!cc || !cc->enabled() || dt <= 0) return;

    // Horizontal: accelerate towards the wished velocity; without control nothing is wished and
    // the character stops at once, so a switched-off player never drifts on.
    Vec3 flat(0, 0, 0);
    if (canControl) {
        Vec3 wish(0, 0, 0);
        Vec3 dir(inputMoveDirection.x, 0, inputMoveDirection.z);
        float len = glm::length(dir);
        if (len > 1e-5f) {
            Vec3 unit = dir / len;
            wish = unit * MaxSpeedIn(transform().InverseTransformDirection(unit)) * std::min(1.0f, len);
        }
        float accel = (grounded ? movement.maxGroundAcceleration : movement.maxAirAcceleration) * dt;
        flat = math::MoveTowards(Vec3(movement.velocity.x, 0, movement.velocity.z), wish, accel);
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
            vy = JumpSpeed();
            jumping.jumping = true;
        }
    }
    vy = std::max(vy - movement.gravity * dt, -std::max(0.0f, movement.maxFallSpeed));
    movement.velocity = Vec3(flat.x, vy, flat.z);

    Vec3 before = transform().position();
    int flags = cc->Move(movement.velocity * dt);
    const bool wasGrounded = grounded;
    grounded = cc->isGrounded();
    // What the controller really did (walls, slopes) becomes the velocity kept; a push-out of an
    // overlap is not, or the character would be thrown on by it.
    Vec3 moved = (transform().position() - before - cc->pushOut()) / dt;
    if (wasGrounded && !grounded && vy <= 0 && movement.gravity > 0 && movement.maxFallSpeed > 0)
        flags |= KeepOnGround(*cc, glm::length(Vec3(moved.x, 0, moved.z)) * dt);
    movement.velocity.x = moved.x;
    movement.velocity.z = moved.z;
    if (grounded && movement.velocity.y < 0) movement.velocity.y = 0;
    if ((flags & CollidedAbove) && movement.velocity.y > 0) movement.velocity.y = 0;
    // A character drawn without an animator swings its legs while it walks.
    if (auto* look = GetComponent<Visual>()) look->moving = moved.x * moved.x + moved.z * moved.z > 0.04f;
}

int CharacterMotor::KeepOnGround(CharacterController& cc, float step) {
    // Walking down a slope the ground falls away faster than one frame of gravity pulls; left to
    // fall, the character would hop down it, in the air most frames (no jump, air steering).
    // Ground no steeper than the walkable limit lies within this reach below the step.
    const float slope = std::clamp(cc.slopeLimit, 0.0f, 80.0f) * math::kDeg2Rad;
    const float reach = step * std::tan(slope) + std::max(cc.contactOffset, 1e-3f);
    const float y = transform().position().y;
    int flags = cc.Move(Vec3(0, -reach, 0));
    if (cc.isGrounded()) {
        grounded = true;
        return flags;
    }
    // Nothing to stand on within reach: a ledge, and the fall starts from the edge.
    cc.Move(Vec3(0, y - transform().position().y, 0));
    return CollidedNone;
}

float CharacterMotor::JumpSpeed() const {
    return std::sqrt(2 * std::max(0.0f, movement.gravity) * std::max(0.0f, jumping.baseHeight));
}

bool CharacterMotor::DoubleJump() {
    if (grounded || jumping.doubleJumped || !jumping.enabled) return false;
    jumping.doubleJumped = true;
    jumping.jumping = true;
    movement.velocity.y = JumpSpeed();
    return true;
}

}  // namespace aq
