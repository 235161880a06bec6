#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class Animation;

// An animal model that starts eating when the player walks up to it in the first quest.
class FoodScript : public Behaviour {
    AQ_CLASS(FoodScript, Behaviour)
  public:
    Ref<Animation> Eat;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace aq
