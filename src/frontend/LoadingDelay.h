#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace aq {

// The loading screen's one job: open the next scene a moment after it is shown. While it is
// shown the advertising banner of the loading screen is up.
class LoadingDelay : public Behaviour {
    AQ_CLASS(LoadingDelay, Behaviour)
  public:
    std::string sceneToLoad = "GamePlay";
    float delay = 1;
    static constexpr int kBannerPlacement = 0;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

  private:
    Routine OpenLater();
};

}  // namespace aq
