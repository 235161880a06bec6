#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class GameObject;

// The roaming of a wild animal: stands for idleDuration, turns to a random heading and walks
// (or runs, while `running`) for moveDuration, again and again, and turns away when it bumps into
// something other than the ground. Holds still while its status is frozen or dead, and leaves the
// creature to its enemy AI while that chases or bites.
class Wandering : public Behaviour {
    AQ_CLASS(Wandering, Behaviour)
  public:
    bool running = false;
    float walkSpeed = 2;
    float runSpeed = 5;
    float idleDuration = 3;
    float moveDuration = 4;
    float wait = 0;  // seconds in the current state
    int state = 0;   // 0 standing, 1 moving
    bool useKinetra = false;
    Ref<GameObject> mainModel;
    std::string idleAnimation;
    std::string walkAnimation;
    std::string runAnimation;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnCollisionEnter(Collision& c) override;

    void Turn();
    void Stand();
    float Speed() const { return running ? runSpeed : walkSpeed; }

  private:
    void Walk(float dt);
    void Play(const std::string& clip, const char* boolName, bool on);
};

}  // namespace aq
