#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class GameObject;

// A calm creature's wandering: stands a while, turns to a random heading, walks a while, and
// turns away at once when it bumps into anything but the ground.
class MyPatrollingAIScript : public Behaviour {
    AQ_CLASS(MyPatrollingAIScript, Behaviour)
  public:
    float speed = 4;
    int state = 0;  // 0 standing, 1 walking
    std::string movingAnimation;
    std::string idleAnimation;
    Ref<GameObject> mainModel;
    float idleDuration = 2;
    float moveDuration = 3;
    float wait = 0;
    bool freeze = false;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(Collision& c) override;

    void RandomTurning();
    void Idle();

  private:
    void CrossFade(const std::string& clip);
    bool loggedRun_ = false;
};

}  // namespace aq
