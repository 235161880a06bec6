#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class GameObject;

// Clip animation of the player: idle, run, strafe or back clips picked from the movement input
// and cross-faded, plus the run and walk buttons.
class PlayerAnimationC : public Behaviour {
    AQ_CLASS(PlayerAnimationC, Behaviour)
  public:
    static constexpr float kRunSpeed = 2.5f;
    static constexpr float kWalkSpeed = 1.5f;
    // Axis values at or within this count as no input.
    static constexpr float kDeadZone = 0.1f;
    static constexpr float kMoveFade = 0.2f;

    // Shared by every copy; cleared when a world is created (SharedState).
    static inline bool isRunning = false;

    float runMaxAnimationSpeed = kWalkSpeed;
    float backMaxAnimationSpeed = 1;
    Ref<GameObject> player;
    Ref<GameObject> mainModel;
    std::string idle;
    std::string run;
    std::string right;
    std::string left;
    std::string back;
    std::string jump;
    std::string jumpUp;
    std::string hurt;
    std::string doubleJump;
    Ref<GameObject> runBtn;
    Ref<GameObject> walkBtn;

    void Start() override;
    void Update() override;

    void AnimationSpeedSet();
    void DoubleJumpAnimation();
    void runBtnPressed();
    void walkBtnPressed();

    // The movement clip for the input: the horizontal axis wins over the vertical one.
    std::string ClipFor(float horizontal, float vertical) const;

  private:
    void TakeModel();
};

}  // namespace aq
