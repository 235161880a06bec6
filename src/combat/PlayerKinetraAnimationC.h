#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class Animator;
class CharacterController;
class GameObject;

// State-machine animation of the player: movement axes into float parameters, the hurt, jump
// and running booleans, and named states for attacks, stuns and weapon changes.
class PlayerKinetraAnimationC : public Behaviour {
    AQ_CLASS(PlayerKinetraAnimationC, Behaviour)
  public:
    // Shared by every copy; cleared when a world is created (SharedState).
    static inline bool isRunning = false;

    Ref<GameObject> player;
    Ref<GameObject> mainModel;
    Ref<Animator> animator;
    Ref<CharacterController> controller;
    std::string moveHorizontalState = "horizontal";
    std::string moveVerticalState = "vertical";
    std::string jumpState = "jump";
    std::string hurtState = "hurt";
    bool attacking = false;
    bool flinch = false;

    void Start() override;
    void Update() override;

    void AttackAnimation(std::string anim);
    void PlayAnim(std::string anim);
    void SetWeaponType(int val, std::string idle);
    void RunOrWalk();
};

}  // namespace aq
