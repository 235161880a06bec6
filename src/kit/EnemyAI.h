#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace aq {

class GameObject;
class StatusC;
class Transform;

// A fighting creature: finds the character tagged "Player", chases it within range, and bites
// when in reach by creating attack objects with its status's attack values under the tag
// "Enemy". It holds still while its status is frozen or dead, and does nothing while disabled.
// It walks through its character motor when it has one, else its character controller.
class EnemyAI : public Behaviour {
    AQ_CLASS(EnemyAI, Behaviour)
  public:
    enum class AIState { Idle = 0, Moving = 1, Attacking = 2 };

    Ref<Transform> followTarget;
    bool useKinetra = false;       // animator ("run" bool, states by clip name) instead of clips
    Ref<GameObject> healthCanvas;  // optional health bar object over the creature
    Ref<GameObject> mainModel;     // carries the animation; its own object when empty
    std::string movingAnimation;
    std::string idleAnimation;
    std::string hurtAnimation;
    std::vector<std::string> attackAnimation = std::vector<std::string>(1);
    float detectRange = 15;         // notices the player this close
    float lostSight = 30;           // gives a chase up beyond this
    float approachDistance = 2.2f;  // stops and attacks at or within this
    // Closer than this share of approachDistance it steps back, so that its body never ends up
    // inside its target's (the capsules are shorter than the animals they carry).
    float personalSpace = 0.85f;
    float speed = 3.5f;
    float turnSpeed = 540;  // degrees per second
    const Prefab* attackPrefab = nullptr;
    Ref<Transform> attackPoint;  // where attack objects appear; in front of it when empty
    float attackCast = 0.35f;    // from the start of a bite to its attack object
    float attackDelay = 1.2f;    // rest after a bite
    int atk = 0;
    int mag = 0;
    AIState followState = AIState::Idle;
    float distance = 0;
    bool isAttacking = false;
    bool stability = false;  // hits never make it flinch
    bool flinch = false;     // true for a moment after a hit, while it is pushed back
    std::string targetTag = "Player";
    // A calm creature (a hare, a deer, a bird) never bites: once it notices the player it runs.
    bool calm = false;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // The hurt reaction, sent by attack objects that make their target flinch.
    void Flinch();
    // Drops the target; the next frames look for one again by tag.
    void ClearTarget() { followTarget.reset(); }
    // True while the status stops it (frozen or dead).
    bool Stopped() const;
    StatusC* status() const;

  protected:
    // What it does with no target in range; the patrol AI wanders here.
    virtual void NoTarget(float dt);
    void MoveForward(float speedNow, float dt);
    bool TooClose() const;
    void StopMoving();
    void FaceTowards(const Vec3& point, float dt);
    void PlayMoving();
    void PlayIdle();
    void PlayState(const std::string& clip);

  private:
    void FindTarget();
    void GiveUp(float dt);
    Routine Attack();
    Routine KnockBack();
    void SpawnAttack();

    bool warnedPrefab_ = false;
    bool driving_ = false;  // its motor input is its own (not a roaming behaviour's)
    int shownPose_ = -1;    // 0 idle, 1 moving: the pose last played, so each is played once
};

}  // namespace aq
