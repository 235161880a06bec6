/*
 * Alternates an animal between standing and moving, with wait timing the current state. Update
 * yields first to a frozen or dead status, then to an enemy AI that is not idle, and only after
 * that runs the timer, switches through Turn or Stand, and moves through Walk. Walk uses the
 * CharacterMotor if there is one, else the CharacterController, else the transform.
 */
#include "kit/Wandering.h"

#include <string>

#include "kit/CharacterMotor.h"
#include "kit/EnemyAI.h"
#include "kit/KitAnim.h"
#include "platform/engine/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "status/StatusC.h"

namespace aq {

AQ_REGISTER(Wandering) {
    r.field("running", &Wandering::running);
    r.field("walkSpeed", &Wandering::walkSpeed);
    r.field("runSpeed", &Wandering::runSpeed);
    r.field("idleDuration", &Wandering::idleDuration);
    r.field("moveDuration", &Wandering::moveDuration);
    r.field("wait", &Wandering::wait);
    r.field("state", &Wandering::state);
    r.field("useKinetra", &Wandering::useKinetra);
    r.field("mainModel", &Wandering::mainModel);
    r.field("idleAnimation", &Wandering::idleAnimation);
    r.field("walkAnimation", &Wandering::walkAnimation);
    r.field("runAnimation", &Wandering::runAnimation);
    r.method("Turn", &Wandering::Turn);
    r.method("Stand", &Wandering::Stand);
}

void Wandering::Start() {
    if (!mainModel) mainModel = &gameObject();
    Stand();
}

void Wandering::OnDisable() {
    // The motor's direction is a stored value; without this reset it would still hold the last
    // heading after Update stops running.
    if (auto* m = GetComponent<CharacterMotor>()) m->inputMoveDirection = Vec3(0, 0, 0);
}

void Wandering::Play(const std::string& clip, const char* boolName, bool on) {
    kitanim::Play(mainModel.get(), useKinetra, clip, boolName, on);
}

void Wandering::Stand() {
    state = 0;
    wait = 0;
    if (auto* m = GetComponent<CharacterMotor>()) m->inputMoveDirection = Vec3(0, 0, 0);
    Play(idleAnimation, "walk", false);
    // Both parameters are cleared because running may have changed since Turn set one of them.
    if (useKinetra) Play({}, "run", false);
}

// Also called in mid-walk by a collision, where resetting wait gives the new heading a full
// moveDuration.
void Wandering::Turn() {
    Vec3 e = transform().eulerAngles();
    e.y = static_cast<float>(random().RangeInt(0, 359));
    transform().setEulerAngles(e);
    state = 1;
    wait = 0;
    if (useKinetra) {
        Play({}, running ? "run" : "walk", true);
    } else {
        Play(running ? runAnimation : walkAnimation, nullptr, true);
    }
}

void Wandering::Update() {
    float dt = time().deltaTime;
    StatusC* st = GetComponent<StatusC>();
    if (st && (st->freeze || st->dead)) {
        // Stand sets state to 0, so the idle animation is requested once and not on every frozen
        // frame.
        if (state != 0) Stand();
        return;
    }
    if (auto* ai = GetComponent<EnemyAI>();
        ai && ai->isActiveAndEnabled() && ai->followState != EnemyAI::AIState::Idle) {
        // Resets the fields without calling Stand, which would overwrite the motor direction and
        // animation while the AI is in charge.
        state = 0;  // after the chase it starts over from standing
        wait = 0;
        return;
    }
    if (state == 0) {
        if (wait >= idleDuration) Turn();
    } else if (wait >= moveDuration) {
        Stand();
    }
    // Tested after the switch above, so a Turn already moves the animal in the same frame.
    if (state == 1) Walk(dt);
    wait += dt;
}

void Wandering::Walk(float dt) {
    Vec3 fwd = transform().forward();
    fwd.y = 0;
    // Facing straight up or down leaves no horizontal direction to normalize, so the animal stays
    // put.
    if (glm::length(fwd) < 1e-5f) return;
    fwd = glm::normalize(fwd);
    if (auto* m = GetComponent<CharacterMotor>()) {
        m->movement.maxForwardSpeed = Speed();
        m->inputMoveDirection = fwd;
    } else if (auto* cc = GetComponent<CharacterController>()) {
        // SimpleMove is given a speed and the transform step below a distance, so only that one
        // multiplies by dt. A disabled controller means no movement, not a fall back to the
        // transform.
        if (cc->enabled()) cc->SimpleMove(fwd * Speed());
    } else {
        transform().setPosition(transform().position() + fwd * Speed() * dt);
    }
}

void Wandering::OnCollisionEnter(Collision& c) {
    // Bumping into something turns it away; the ground it walks on does not count.
    if (state != 1 || !c.gameObject) return;
    if (c.gameObject->name.find("Terrain") != std::string::npos) return;
    // A collision without contacts counts as a bump. A normal with y of 0.7 corresponds to a slope
    // of about 45 degrees, and a single steeper contact is enough to turn the animal.
    bool floorOnly = !c.contacts.empty();
    for (const ContactPoint& p : c.contacts)
        if (p.normal.y < 0.7f) floorOnly = false;
    if (!floorOnly) Turn();
}

}  // namespace aq
