#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class GameObject;
class Text;

// The loading screen: a tip to read, the loading banner while it is shown, and the level a
// second after it starts.
class loading : public Behaviour {
    AQ_CLASS(loading, Behaviour)
  public:
    static constexpr int kBannerPlacement = 0;

    std::vector<std::string> Tips;
    Ref<Text> tipsTextField;
    Ref<GameObject> tipsPnl;
    Ref<GameObject> LoadingBar;
    std::string sceneToLoad = "GamePlay";
    float delay = 1;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void showTips();

  private:
    Routine OpenLater();
};

}  // namespace aq
