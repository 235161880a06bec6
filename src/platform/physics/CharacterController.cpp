#include "platform/physics/CharacterController.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace aq {

AQ_REGISTER(CharacterController) {
    r.field("radius", &CharacterController::radius);
    r.field("height", &CharacterController::height);
    r.field("slopeLimit", &CharacterController::slopeLimit);
    r.field("stepOffset", &CharacterController::stepOffset);
    r.field("contactOffset", &CharacterController::contactOffset);
    r.property(
        "isGrounded", [](const CharacterController& c) { return c.isGrounded(); }, nullptr);
    r.property(
        "velocity", [](const CharacterController& c) { return c.velocity(); }, nullptr);
    r.property(
        "pushOut", [](const CharacterController& c) { return c.pushOut(); }, nullptr);
}

int CharacterController::Move(const Vec3& motion) {
    pushOut_ = Vec3(0, 0, 0);
    // A controller switched off (a dead character) stays where it is.
    if (!isActiveAndEnabled()) return CollidedNone;
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        // A broken motion would carry the character to nowhere; it stays, and says why once.
        if (!warnedBadMotion_)
            world().log.Write("CharacterController on " + gameObject().name +
                              ": Move ignored a motion that is not a number");
        warnedBadMotion_ = true;
        return CollidedNone;
    }
    Vec3 before = transform().position();
    flags_ = world().system<PhysicsWorld>().MoveController(*this, motion, pushOut_);
    grounded_ = (flags_ & CollidedBelow) != 0;
    float dt = world().time.deltaTime;
    // Being pushed out of an overlap moves the character but is not speed: kept as speed it
    // would throw the character on after the push.
    velocity_ = dt > 0 ? (transform().position() - before - pushOut_) / dt : Vec3(0, 0, 0);
    return flags_;
}

bool CharacterController::SimpleMove(const Vec3& speed) {
    float dt = world().time.deltaTime;
    Vec3 g = world().system<PhysicsWorld>().gravity();
    fallSpeed_ = grounded_ ? 0.0f : fallSpeed_;
    fallSpeed_ += g.y * dt;
    Move(Vec3(speed.x, 0, speed.z) * dt + Vec3(0, fallSpeed_ * dt, 0));
    if (grounded_) fallSpeed_ = 0;
    return grounded_;
}

}  // namespace aq
