#pragma once

#include "platform/engine/Behaviour.h"

namespace aq {

// Keeps a rewarded video ready in a scene that offers them: every `interval` seconds it asks the
// advertising service for a load when none is available. It also holds the screen in landscape.
class LoadRewarded : public Behaviour {
    AQ_CLASS(LoadRewarded, Behaviour)
  public:
    static constexpr float kInterval = 5;
    float interval = kInterval;

    void Update() override;
};

}  // namespace aq
