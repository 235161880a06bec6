#pragma once

#include "platform/engine/Behaviour.h"

namespace aq {

// Removes its object some seconds after it starts; 0 keeps it.
class SelfDestruct : public Behaviour {
    AQ_CLASS(SelfDestruct, Behaviour)
  public:
    float selfdestruct_in = 4;

    void Start() override;
};

}  // namespace aq
