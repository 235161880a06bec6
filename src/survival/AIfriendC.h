#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace aq {

class Animator;
class GameObject;
class QuestManager;
class StatusC;
class Transform;

// A clan member or a pet fighting on the player's side: follows its master, keeps the nearest
// enemy of the scene as its target, runs to it and attacks it with a series of hits, each one an
// attack object made with its own status's attack values. It catches up with a master far
// behind, steps back when hit and does nothing while frozen.
class AIfriendC : public Behaviour {
    AQ_CLASS(AIfriendC, Behaviour)
  public:
    enum class AIState { Moving = 0, Pausing = 1, Escape = 2, Idle = 3, FollowMaster = 4 };
    enum class AIatkType { Immobile = 0, MeleeDash = 1 };

    Ref<Transform> master;
    Ref<GameObject> mainModel;
    bool useKinetra = false;
    Ref<Animator> animator;
    Ref<Transform> followTarget;
    Ref<Transform> Mate;
    float approachDistance = 30;
    float detectRange = 100;
    float lostSight = 200;
    float speed = 4;
    std::string movingAnimation;
    std::string idleAnimation;
    std::string eatAnimation;
    std::string hurtAnimation;
    std::vector<std::string> attackAnimation = std::vector<std::string>(1);
    bool stayWithMate = false;
    static inline bool mateIsEating = false;
    static inline float distanceFromMate = 0;
    static inline bool mateFound = false;
    bool flinch = false;
    bool stability = false;
    bool freeze = false;
    const Prefab* attackPrefab = nullptr;
    Ref<Transform> attackPoint;
    float attackCast = 0.5f;
    float attackDelay = 1;
    int continueAttack = 1;
    float continueAttackDelay = 0.8f;
    AIState followState = AIState::FollowMaster;
    float distance = 0;
    float masterDistance = 0;
    int atk = 0;
    int mag = 0;
    bool cancelAttack = false;
    bool meleefwd = false;
    AIatkType attackType = AIatkType::Immobile;
    std::vector<AudioClip> attackVoice = std::vector<AudioClip>(3);
    AudioClip hurtVoice;
    Ref<GameObject> castEffect;
    Ref<QuestManager> Quest;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // The hurt reaction, sent by the attack object that hits it; the direction is not used.
    void Flinch(Vec3 dir);

    // The master's position at its own height.
    Vec3 MasterPoint() const;

  private:
    Routine AttackSeries();
    void StartSeries();
    bool TargetIsMate() const;
    Routine KnockBack();
    Routine Dash();
    StatusC* status() const;
    bool StatusFrozen() const;
    void ChooseTarget();
    void Face(const Vec3& point);
    void MoveAhead(float dt);
    void PlayMoving();
    void PlayStanding();
    void PlayClip(const std::string& clip);
    void SpawnAttack();
    std::vector<GameObject*> enemies_;  // reused every frame
    bool attacking_ = false;            // a series is running
};

}  // namespace aq
