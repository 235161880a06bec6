#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace aq {

class Animator;
class GameObject;
class Transform;

// The kid's follower: idles beside its master, starts following once the master is a little
// away, walks, or runs when far behind, and stops close to the master again.
class FollowPlayer : public Behaviour {
    AQ_CLASS(FollowPlayer, Behaviour)
  public:
    enum class AIStatef { Pausing = 1, Idle = 2, FollowMaster = 3 };

    Ref<Transform> master;
    Ref<GameObject> mainModel;
    bool useKinetra = false;
    Ref<Animator> animator;
    float detectRange = 50;  // half of it is where walking turns into running
    float startFollowDistance = 2;
    float masterDistance = 1;
    float RunSpeed = 7;
    float WalkSpeed = 3;
    float speed = 3;
    std::string movingAnimation;
    std::string idleAnimation;
    std::string hurtAnimation;
    bool freeze = false;
    AIStatef followState = AIStatef::Idle;

    void Start() override;
    void Update() override;

    // The master's x and z at the follower's own height; zero without a master.
    Vec3 GetMasterPosition() const;

  private:
    void Play(bool moving);
};

}  // namespace aq
