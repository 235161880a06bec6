/*
 * Turns its object about the Y axis by speed times frame time, so the rate does not depend on the
 * frame rate: at 720 degrees per second, a frame of 0.02 s adds 14.4 degrees.
 */
#include "frontend/Turntable.h"

#include "platform/anim/Animator.h"
#include "platform/engine/World.h"

namespace aq {

AQ_REGISTER(Turntable) {
    r.field("animator", &Turntable::animator);
    r.field("idleSpeed", &Turntable::idleSpeed);
    r.field("moveSpeed", &Turntable::moveSpeed);
}

void Turntable::Update() {
    const bool moving = animator && animator->IsInState("Move");
    transform().Rotate(Vec3(0, (moving ? moveSpeed : idleSpeed) * time().deltaTime, 0));
}

}  // namespace aq
