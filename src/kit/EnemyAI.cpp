/*
 * Runs a creature that hunts a tagged character, or flees from it when calm. Each Update checks
 * its state in a fixed order: stopped, flinching, attacking, crowded, without a target, and last
 * the choice by distance. Movement goes through MoveForward and StopMoving, which steer whichever
 * mover the object has, and clips go through the Play methods. Attacks and knock-backs are
 * routines that span frames and tell Update about themselves through isAttacking and flinch.
 */
#include "kit/EnemyAI.h"

#include <algorithm>
#include <cmath>

#include "kit/BulletDamage.h"
#include "kit/CharacterMotor.h"
#include "kit/KitAnim.h"
#include "kit/Wandering.h"
#include "platform/engine/World.h"
#include "platform/physics/CharacterController.h"
#include "status/StatusC.h"

namespace aq {

AQ_REGISTER(EnemyAI) {
    r.field("followTarget", &EnemyAI::followTarget);
    r.field("useKinetra", &EnemyAI::useKinetra);
    r.field("healthCanvas", &EnemyAI::healthCanvas);
    r.field("mainModel", &EnemyAI::mainModel);
    r.field("movingAnimation", &EnemyAI::movingAnimation);
    r.field("idleAnimation", &EnemyAI::idleAnimation);
    r.field("hurtAnimation", &EnemyAI::hurtAnimation);
    r.field("attackAnimation", &EnemyAI::attackAnimation);
    r.field("detectRange", &EnemyAI::detectRange);
    r.field("lostSight", &EnemyAI::lostSight);
    r.field("approachDistance", &EnemyAI::approachDistance);
    r.field("personalSpace", &EnemyAI::personalSpace);
    r.field("speed", &EnemyAI::speed);
    r.field("turnSpeed", &EnemyAI::turnSpeed);
    r.field("attackPrefab", &EnemyAI::attackPrefab);
    r.field("attackPoint", &EnemyAI::attackPoint);
    r.field("attackCast", &EnemyAI::attackCast);
    r.field("attackDelay", &EnemyAI::attackDelay);
    r.field("atk", &EnemyAI::atk);
    r.field("mag", &EnemyAI::mag);
    r.field("followState", &EnemyAI::followState);
    r.field("distance", &EnemyAI::distance);
    r.field("isAttacking", &EnemyAI::isAttacking);
    r.field("calm", &EnemyAI::calm);
    r.field("stability", &EnemyAI::stability);
    r.field("flinch", &EnemyAI::flinch);
    r.field("targetTag", &EnemyAI::targetTag);
    r.method("Flinch", &EnemyAI::Flinch);
    r.method("ClearTarget", &EnemyAI::ClearTarget);
}

StatusC* EnemyAI::status() const {
    return GetComponent<StatusC>();
}

bool EnemyAI::Stopped() const {
    StatusC* st = status();
    // Without a StatusC the creature counts as neither frozen nor dead and keeps acting.
    return st && (st->freeze || st->dead);
}

void EnemyAI::Start() {
    if (!mainModel) mainModel = &gameObject();
    if (StatusC* st = status()) {
        atk = st->atk;
        mag = st->matk;
    }
    PlayIdle();
}

void EnemyAI::OnDisable() {
    // A switched-off creature stands where it is; its bite in progress never lands.
    StopMoving();
    // The routines themselves clear isAttacking and flinch at their ends. Once they are stopped
    // that no longer happens, so both flags are reset here; left set, they would hold Update in
    // its early branches after the creature is enabled again.
    StopAllRoutines();
    isAttacking = false;
    flinch = false;
    followState = AIState::Idle;
}

void EnemyAI::FindTarget() {
    // Keep the target only while it is still the tagged, active player: an untagged character is
    // out of play and is left alone until it is tagged again.
    // A dead one is no prey either.
    auto alive = [](GameObject& o) {
        StatusC* st = o.GetComponent<StatusC>();
        // A target without a StatusC cannot be dead and counts as alive.
        return !st || !st->dead;
    };
    if (followTarget) {
        GameObject& o = followTarget->gameObject();
        if (o.CompareTag(targetTag) && o.activeInHierarchy() && alive(o)) return;
        // The search below runs in the same call, so a lost target can be replaced at once.
        followTarget.reset();
    }
    if (GameObject* p = world().FindWithTag(targetTag); p && alive(*p)) followTarget = &p->transform();
}

void EnemyAI::Update() {
    float dt = time().deltaTime;
    if (Stopped()) {
        StopMoving();
        PlayIdle();
        return;
    }
    if (flinch) {
        MoveForward(-0.5f, dt);
        return;
    }
    FindTarget();
    // Tested before the attack branch, so a creature gives ground even in the middle of a bite.
    // Calm ones are left out because they flee anyway.
    const bool crowding = followTarget && !calm && TooClose();
    if (isAttacking) {
        if (crowding)
            MoveForward(-0.5f * speed, dt);
        else
            StopMoving();
        if (followTarget) FaceTowards(followTarget->position(), dt);
        return;
    }
    if (crowding) {
        FaceTowards(followTarget->position(), dt);
        MoveForward(-0.5f * speed, dt);
        return;
    }
    if (!followTarget) {
        GiveUp(dt);
        return;
    }
    Vec3 to = followTarget->position() - transform().position();
    to.y = 0;
    distance = glm::length(to);
    // Once it has noticed the player it chases up to lostSight.
    float reach = followState == AIState::Moving ? lostSight : detectRange;
    if (calm) {
        if (distance <= reach) {
            followState = AIState::Moving;
            // Twice the own position minus the target's is the target mirrored through the
            // creature. Standing at x 2 with the player at x 5, it faces x -1, directly away.
            FaceTowards(2.0f * transform().position() - followTarget->position(), dt);
            MoveForward(speed, dt);
            PlayMoving();
        } else {
            GiveUp(dt);
        }
        return;
    }
    if (distance <= approachDistance) {
        StopMoving();
        PlayIdle();
        FaceTowards(followTarget->position(), dt);
        followState = AIState::Attacking;
        // Once the routine has set isAttacking, Update returns earlier and cannot start a second
        // attack over the first.
        StartRoutine(Attack());
    } else if (distance <= reach) {
        followState = AIState::Moving;
        FaceTowards(followTarget->position(), dt);
        MoveForward(speed, dt);
        PlayMoving();
    } else {
        GiveUp(dt);
    }
}

// Reads followTarget without a check, so callers must make sure there is one. The limit is a share
// of approachDistance: 0.5 of 4 means closer than 2 units, measured on the ground plane.
bool EnemyAI::TooClose() const {
    Vec3 to = followTarget->position() - transform().position();
    to.y = 0;
    return glm::length(to) < personalSpace * approachDistance;
}

void EnemyAI::GiveUp(float dt) {
    // Only movement started by this class is stopped. Clearing the motor's input every idle frame
    // would also wipe out what Wandering may have put there.
    if (driving_) StopMoving();
    followState = AIState::Idle;
    NoTarget(dt);
}

void EnemyAI::NoTarget(float) {
    // A creature that also roams leaves its idle time to the roaming.
    if (auto* w = GetComponent<Wandering>(); w && w->isActiveAndEnabled()) return;
    StopMoving();
    PlayIdle();
}

// The sign of speedNow picks forward or backward and its size is the pace, so the knock-back and
// crowding calls pass negative values. The creature keeps facing the same way while it backs off.
void EnemyAI::MoveForward(float speedNow, float dt) {
    Vec3 fwd = transform().forward();
    fwd.y = 0;
    if (glm::length(fwd) < 1e-5f) return;
    fwd = glm::normalize(fwd) * (speedNow < 0 ? -1.0f : 1.0f);
    float pace = std::abs(speedNow);
    if (auto* m = GetComponent<CharacterMotor>()) {
        if (!m->enabled()) return;  // a switched-off motor holds the creature
        driving_ = true;
        // All three limits get the same pace, because the motor would otherwise apply its own
        // backward limit when the creature retreats. The direction stays set on the motor until
        // StopMoving clears it.
        m->movement.maxForwardSpeed = pace;
        m->movement.maxSidewaysSpeed = pace;
        m->movement.maxBackwardsSpeed = pace;
        m->inputMoveDirection = fwd;
        return;
    }
    if (auto* cc = GetComponent<CharacterController>()) {
        // This call gets a speed without dt, unlike the direct position change below, which has to
        // scale by the frame time itself.
        if (cc->enabled()) cc->SimpleMove(fwd * pace);
        return;
    }
    transform().setPosition(transform().position() + fwd * pace * dt);
}

void EnemyAI::StopMoving() {
    driving_ = false;
    if (auto* m = GetComponent<CharacterMotor>()) m->inputMoveDirection = Vec3(0, 0, 0);
}

void EnemyAI::FaceTowards(const Vec3& point, float dt) {
    Vec3 to = point - transform().position();
    to.y = 0;
    if (glm::length(to) < 1e-4f) return;
    // With x first, the angle is measured from the z axis: a point straight along z gives 0
    // degrees and one along x gives 90.
    float want = std::atan2(to.x, to.z) * math::kRad2Deg;
    Vec3 e = transform().eulerAngles();
    float step = turnSpeed * dt;
    // The turn goes the short way round and by at most one step. From 350 to 10 degrees the
    // difference is +20; at turnSpeed 120 and dt 0.05 the creature turns 6 of them this frame.
    e.y += std::clamp(math::DeltaAngle(e.y, want), -step, step);
    transform().setEulerAngles(e);
}

void EnemyAI::PlayMoving() {
    // shownPose_ holds 1 for moving, 0 for idle and -1 after a one-off clip. Update asks for a
    // pose every frame, and this check keeps the clip from being started anew each time.
    if (shownPose_ == 1) return;
    shownPose_ = 1;
    kitanim::Play(mainModel.get(), useKinetra, movingAnimation, useKinetra ? "run" : nullptr, true);
}

void EnemyAI::PlayIdle() {
    if (shownPose_ == 0) return;
    shownPose_ = 0;
    kitanim::Play(mainModel.get(), useKinetra, idleAnimation, useKinetra ? "run" : nullptr, false);
}

void EnemyAI::PlayState(const std::string& clip) {
    shownPose_ = -1;  // whatever plays next replaces this clip
    kitanim::Play(mainModel.get(), useKinetra, clip, nullptr, false);
}

// Plays a random attack clip if there is one, waits out the cast, spawns the bite and then waits
// for the recovery. The recovery is served even when no bite was spawned, and isAttacking stays
// set throughout.
Routine EnemyAI::Attack() {
    isAttacking = true;
    if (!attackAnimation.empty()) {
        int i = random().RangeInt(0, static_cast<int>(attackAnimation.size()) - 1);
        PlayState(attackAnimation[static_cast<size_t>(i)]);
    }
    co_await Wait(attackCast);
    // A bite cut short by a hit, a freeze or the loss of its target does not land.
    if (!Stopped() && !flinch && followTarget) SpawnAttack();
    co_await Wait(attackDelay);
    isAttacking = false;
    // Another state set in the meantime is kept; only the attack's own state is taken back.
    if (followState == AIState::Attacking) followState = AIState::Idle;
}

void EnemyAI::SpawnAttack() {
    if (!attackPrefab) {
        if (!warnedPrefab_) log().Write("Please assign Attack Prefab");
        warnedPrefab_ = true;
        return;
    }
    // Read again for each bite, so changes to the status values since Start count.
    if (StatusC* st = status()) {
        atk = st->atk;
        mag = st->matk;
    }
    Vec3 at = attackPoint ? attackPoint->position()
                          : transform().position() + transform().forward() + Vec3(0, 1, 0);
    Quat rot = attackPoint ? attackPoint->rotation() : transform().rotation();
    // An enemy bites every few seconds: its bites are reused.
    GameObject& bite = world().InstantiatePooled(*attackPrefab, at, rot);
    // The bite needs its values, side and owner on every spawn, since a reused one may still carry
    // those of its previous attack.
    if (auto* bd = bite.GetComponentInChildren<BulletDamage>()) bd->Setting(atk, mag, "Enemy", &gameObject());
}

// Reached by the "Flinch" message that BulletDamage sends after a landed blow. Stability, a
// disabled component, a freeze or death each suppress the reaction.
void EnemyAI::Flinch() {
    if (stability || !isActiveAndEnabled() || Stopped()) return;
    PlayState(hurtAnimation);
    StartRoutine(KnockBack());
}

// While the flag is up, Update backs the creature off at 0.5 units a second, roughly 0.15 units
// over the 0.3 seconds. A bite whose cast ends in that time is dropped.
Routine EnemyAI::KnockBack() {
    flinch = true;
    co_await Wait(0.3);
    flinch = false;
}

}  // namespace aq
