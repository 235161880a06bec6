#pragma once

#include "platform/engine/Behaviour.h"

namespace aq {

// Until the first-run tutorial exists, its panel only offers to skip it: the tutorial counts as
// seen and the level is opened again through the loading screen, as the tutorial's end does.
class GamePlayTutorialStandIn : public Behaviour {
    AQ_CLASS(GamePlayTutorialStandIn, Behaviour)
  public:
    void Skip();
};

}  // namespace aq
