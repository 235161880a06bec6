/*
 * Moves a creature by alternating two states, standing and walking, with one timer, wait, that
 * both share. Idle and RandomTurning are the state changes: each starts its clip, sets state and
 * puts wait back to 0, so wait measures the time spent in the current state. Update moves the
 * creature, then lets the timer choose a change; a collision can force a turn at any moment.
 */
#include "combat/MyPatrollingAIScript.h"

#include "platform/anim/Animation.h"
#include "platform/engine/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "quest/GlobalConditionC.h"

namespace aq {

AQ_REGISTER(MyPatrollingAIScript) {
    r.field("speed", &MyPatrollingAIScript::speed);
    r.field("state", &MyPatrollingAIScript::state);
    r.field("movingAnimation", &MyPatrollingAIScript::movingAnimation);
    r.field("idleAnimation", &MyPatrollingAIScript::idleAnimation);
    r.field("mainModel", &MyPatrollingAIScript::mainModel);
    r.field("idleDuration", &MyPatrollingAIScript::idleDuration);
    r.field("moveDuration", &MyPatrollingAIScript::moveDuration);
    r.field("wait", &MyPatrollingAIScript::wait);
    r.field("freeze", &MyPatrollingAIScript::freeze);
    r.method("RandomTurning", &MyPatrollingAIScript::RandomTurning);
    r.method("Idle", &MyPatrollingAIScript::Idle);
}

void MyPatrollingAIScript::Start() {
    if (!mainModel) mainModel = &gameObject();
}

void MyPatrollingAIScript::CrossFade(const std::string& clip) {
    // A missing clip name or model only skips the animation; the state change in the caller still
    // takes place.
    if (clip.empty() || !mainModel) return;
    if (Animation* clips = mainModel->GetComponentInChildren<Animation>()) clips->CrossFade(clip, 0.2f);
}

void MyPatrollingAIScript::Idle() {
    CrossFade(idleAnimation);
    wait = 0;
    state = 0;
}

void MyPatrollingAIScript::RandomTurning() {
    // An absolute heading, whatever the previous one.
    Vec3 e = transform().eulerAngles();
    e.y = static_cast<float>(random().RangeInt(45, 134));
    transform().setEulerAngles(e);
    CrossFade(movingAnimation);
    wait = 0;
    state = 1;
}

void MyPatrollingAIScript::Update() {
    // Idle runs on every frozen frame and holds wait at 0, so after the freeze ends the creature
    // stands a full idleDuration before it walks.
    if (freeze || GlobalConditionC::freezeAll) {
        Idle();
        return;
    }
    const float dt = time().deltaTime;
    if (state > 0) {
        const Vec3 step = transform().forward() * speed * dt;
        // The character controller is preferred over the rigidbody; with neither, the walking clip
        // plays but the creature stays in place.
        if (auto* cc = GetComponent<CharacterController>()) {
            cc->Move(step);
        } else if (auto* rb = GetComponent<Rigidbody>()) {
            rb->MovePosition(transform().position() + step);
            // Once, not every frame: the log keeps every line.
            if (!loggedRun_) log().Write("run");
            loggedRun_ = true;
        }
    }
    // The timer is tested before this frame's time is added. With idleDuration 2 and frames of 0.5
    // s, wait reads 0, 0.5, 1, 1.5 and 2, so the turn comes on the fifth frame.
    if (wait >= idleDuration && state == 0)
        RandomTurning();
    else if (wait >= moveDuration && state > 0)
        Idle();
    wait += dt;
}

void MyPatrollingAIScript::OnCollisionEnter(Collision& c) {
    if (!c.gameObject) return;
    // Both conditions must hold: a "Terrain" object on another layer still counts as an obstacle.
    // A bump while standing also starts a walk, since RandomTurning sets state to 1.
    const bool ground = c.gameObject->name.find("Terrain") != std::string::npos && c.gameObject->layer == 0;
    if (!ground) RandomTurning();
}

}  // namespace aq
