/*
 * Each frame measures the distance to the master and switches between idling and following by it.
 * Start prepares the model and its animation and leaves the follower idle at walking speed; Update
 * then changes the state, picks the speed, moves the object and turns it. Play hides which of the
 * two animation systems is in use, and is called when the state changes, not on every frame.
 */
#include "survival/FollowPlayer.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/World.h"
#include "platform/physics/CharacterController.h"
#include "quest/GlobalConditionC.h"
#include "survival/JoinMaster.h"

namespace aq {

AQ_REGISTER(FollowPlayer) {
    r.field("master", &FollowPlayer::master);
    r.field("mainModel", &FollowPlayer::mainModel);
    r.field("useKinetra", &FollowPlayer::useKinetra);
    r.field("animator", &FollowPlayer::animator);
    r.field("detectRange", &FollowPlayer::detectRange);
    r.field("startFollowDistance", &FollowPlayer::startFollowDistance);
    r.field("masterDistance", &FollowPlayer::masterDistance);
    r.field("RunSpeed", &FollowPlayer::RunSpeed);
    r.field("WalkSpeed", &FollowPlayer::WalkSpeed);
    r.field("speed", &FollowPlayer::speed);
    r.field("movingAnimation", &FollowPlayer::movingAnimation);
    r.field("idleAnimation", &FollowPlayer::idleAnimation);
    r.field("hurtAnimation", &FollowPlayer::hurtAnimation);
    r.field("freeze", &FollowPlayer::freeze);
    r.field("followState", &FollowPlayer::followState);
    r.method("GetMasterPosition", {}, [](FollowPlayer& self, std::span<const Value>) {
        Vec3 p = self.GetMasterPosition();
        return std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z);
    });
}

// Update does not use this flattened point; it steers by the master's full position, height
// included.
Vec3 FollowPlayer::GetMasterPosition() const {
    if (!master) return {0, 0, 0};
    Vec3 p = master->position();
    return {p.x, transform().position().y, p.z};
}

void FollowPlayer::Play(bool moving) {
    if (useKinetra) {
        // Walking and running share this one flag; only the speed tells them apart.
        if (animator) animator->SetBool("run", moving);
        return;
    }
    const std::string& clip = moving ? movingAnimation : idleAnimation;
    // An empty clip name leaves the current animation playing.
    if (clip.empty() || !mainModel) return;
    if (Animation* clips = mainModel->GetComponentInChildren<Animation>()) clips->Play(clip);
}

void FollowPlayer::Start() {
    gameObject().setTag("Friend");
    // Falling back to its own object lets the lookups below use mainModel without a check.
    if (!mainModel) mainModel = &gameObject();
    if (!master) log().Write("Please Assign It's Master first");
    followState = AIStatef::Idle;
    if (useKinetra) {
        if (!animator) animator = mainModel->GetComponentInChildren<Animator>();
        if (animator) animator->SetBool("run", false);
    } else {
        Play(false);
        if (!hurtAnimation.empty())
            if (Animation* clips = mainModel->GetComponentInChildren<Animation>())
                clips->SetLayer(hurtAnimation, 10);
    }
    if (master) JoinMaster(*this, *master);
    speed = WalkSpeed;
}

void FollowPlayer::Update() {
    // A freeze leaves state, speed and animation as they are, so following resumes where it
    // stopped.
    if (!master || freeze || GlobalConditionC::freezeAll) return;
    const Vec3 at = master->position();
    const float d = glm::length(at - transform().position());
    if (followState == AIStatef::FollowMaster) {
        // With the default detectRange of 50 the limit is 25: at 30 away it runs at 7, at 20 it
        // walks at 3. Comparing the speed as well keeps the log to one line per change.
        if (d >= detectRange * 0.5f && speed != RunSpeed) {
            speed = RunSpeed;
            log().Write("run");
        } else if (d < detectRange * 0.5f && speed != WalkSpeed) {
            speed = WalkSpeed;
            log().Write("walk");
        }
        if (d > masterDistance) {
            // The step follows the current facing; the turn towards the master comes after it and
            // steers the next frame.
            Vec3 step = transform().forward() * speed * time().deltaTime;
            if (auto* cc = GetComponent<CharacterController>(); cc && cc->enabled())
                cc->Move(step);
            else
                transform().setPosition(transform().position() + step);
            // A full turn in space: a master above or below makes it climb or descend.
            if (glm::length(at - transform().position()) > 1e-4f) transform().LookAt(at);
            return;
        }
        followState = AIStatef::Idle;
        Play(false);
    } else if (followState == AIStatef::Idle) {
        // Starting at 2 but stopping at 1, by default, keeps it from flickering between states: at
        // 1.5 an idle follower stays idle and a moving one keeps coming.
        if (d >= startFollowDistance) {
            followState = AIStatef::FollowMaster;
            Play(true);
        }
    }
}

}  // namespace aq
