#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"

namespace aq {

class BulletDamage;
class GameObject;

// A blast around its attack object: every opposing character within `radius` takes the bullet
// damage of the same object, once per pulse; `pulses` pulses `interval` seconds apart.
class AreaDamage : public Behaviour {
    AQ_CLASS(AreaDamage, Behaviour)
public:
    float radius = 4;
    int pulses = 1;
    float interval = 0.5f;
    float delay = 0;          // before the first pulse
    bool destroyAtEnd = true;
    int hits = 0;

    void Start() override;
    // One pulse now; returns how many characters it hit.
    int Pulse();

private:
    Routine Run();
};

}  // namespace aq
