/*
 * Adds a two-state wander to EnemyAI. NoTarget alternates between standing and walking on a single
 * timer, wait, which is set back to zero at each switch, and Start hides the two marker objects
 * once the base class has started.
 */
#include "kit/PatrolAI.h"

#include "platform/engine/World.h"

namespace aq {

AQ_REGISTER(PatrolAI) {
    r.field("Target", &PatrolAI::Target);
    r.field("SelectedParticles", &PatrolAI::SelectedParticles);
    r.field("patrolSpeed", &PatrolAI::patrolSpeed);
    r.field("idleDuration", &PatrolAI::idleDuration);
    r.field("moveDuration", &PatrolAI::moveDuration);
    r.field("wait", &PatrolAI::wait);
    r.field("state", &PatrolAI::state);
}

void PatrolAI::Start() {
    EnemyAI::Start();
    // The markers belong to the super attack's picking; normal play never shows them.
    if (Target) Target->SetActive(false);
    if (SelectedParticles) SelectedParticles->SetActive(false);
}

void PatrolAI::NoTarget(float dt) {
    if (state == 0) {
        StopMoving();
        PlayIdle();
        if (wait >= idleDuration) {
            Vec3 e = transform().eulerAngles();
            e.y = static_cast<float>(random().RangeInt(0, 359));
            transform().setEulerAngles(e);
            state = 1;
            wait = 0;
        }
    } else {
        MoveForward(patrolSpeed, dt);
        PlayMoving();
        if (wait >= moveDuration) {
            state = 0;
            wait = 0;
        }
    }
    // Time is added after the test: with 0.5 second steps and an idleDuration of 2, the turn comes
    // on the fifth call.
    wait += dt;
}

}  // namespace aq
