#pragma once

#include "platform/engine/Behaviour.h"

namespace aq {

// A blast around its attack object: every opposing character within `radius` takes the bullet
// damage of the same object, once per pulse; `pulses` pulses `interval` seconds apart, the first
// after `delay`. The object ends after the last pulse unless told otherwise.
class AreaDamage : public Behaviour {
    AQ_CLASS(AreaDamage, Behaviour)
  public:
    float radius = 4;
    int pulses = 1;
    float interval = 0.5f;
    float delay = 0;
    bool destroyAtEnd = true;
    int hits = 0;  // damage dealt so far, counted per character and pulse

    void Start() override;
    // One pulse now; returns how many characters it hit.
    int Pulse();

  private:
    Routine Run();
};

}  // namespace aq
