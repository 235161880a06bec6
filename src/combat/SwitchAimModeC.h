#pragma once

#include "platform/engine/Behaviour.h"

namespace aq {

// Switches the attack controller's aim mode on key P, and the follow camera with it.
class SwitchAimModeC : public Behaviour {
    AQ_CLASS(SwitchAimModeC, Behaviour)
  public:
    float targetHeightNormal = 1.6f;
    float targetHeightRayCast = 1.2f;

    void Update() override;
    void SwitchMode();
};

}  // namespace aq
