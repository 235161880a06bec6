#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class GameObject;

// A first-time player's walk through a purchase: one screen element after the other.
class MakeUserBuySomething : public Behaviour {
    AQ_CLASS(MakeUserBuySomething, Behaviour)
  public:
    std::vector<Ref<GameObject>> Steps;
    int x = 0;

    void Start() override;
    void NextStep();
};

}  // namespace aq
