#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class GameObject;

// The privacy notice of the menu scene: shown at every start until the player agrees.
class privacy : public Behaviour {
    AQ_CLASS(privacy, Behaviour)
  public:
    Ref<GameObject> priv_Policy;

    void Start() override;
    void Agree();
    void link();
    // Quits without agreeing, so the notice shows again next time.
    void Exit();
};

}  // namespace aq
