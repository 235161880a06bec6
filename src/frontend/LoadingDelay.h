#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace aq {

// The loading screen's one job: open the next scene a moment after it is shown.
class LoadingDelay : public Behaviour {
    AQ_CLASS(LoadingDelay, Behaviour)
  public:
    std::string sceneToLoad = "GamePlay";
    float delay = 1;

    void Start() override;

  private:
    Routine OpenLater();
};

}  // namespace aq
