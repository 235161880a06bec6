#pragma once

#include "platform/engine/Behaviour.h"

namespace aq {

// Hides its object a few seconds after it is created.
class DeactivateAfterTime : public Behaviour {
    AQ_CLASS(DeactivateAfterTime, Behaviour)
  public:
    float DeactiveTime = 5;

    void Start() override;

  private:
    Routine HideLater();
};

}  // namespace aq
