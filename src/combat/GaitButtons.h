#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class GameObject;

// The run and walk buttons of the play controls, for whichever character is played: the player's
// clip animation keeps its own toggle, the cub's state machine another (which its start clears),
// so the buttons follow the played one every frame and one press turns its gait.
class GaitButtons : public Behaviour {
    AQ_CLASS(GaitButtons, Behaviour)
  public:
    Ref<GameObject> runBtn;
    Ref<GameObject> walkBtn;
    Ref<GameObject> player;  // character 0, clip animated
    Ref<GameObject> cub;     // character 1, state-machine animated

    void Update() override;

    void Run();
    void Walk();
    bool Running() const;

  private:
    bool CubPlays() const;
    void Turn();
};

}  // namespace aq
