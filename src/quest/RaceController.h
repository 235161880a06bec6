#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class Animation;
class Animator;
class GameObject;

// The opponent of a race: runs its path when the race starts and, arriving before the player has
// reached the check point, loses the quest for the player.
class RaceController : public Behaviour {
    AQ_CLASS(RaceController, Behaviour)
  public:
    Ref<GameObject> mainModel;
    Ref<Animator> anim;
    Ref<Animation> anim2;
    bool useAnimator = false;
    bool UseFlying = false;
    std::string runAnim;
    std::string idleAnim;

    void Start() override;
    void StartRacing();
    void EndRace();
    void PlaySound();
};

}  // namespace aq
