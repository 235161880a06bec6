#pragma once

#include "core/StaticInstance.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class GameObject;
class Image;
class StatusC;

// The player's hunger and thirst, which drain and fail the quest when empty, and the loading of
// the saved stats into the player's status.
class PlayerStatus : public Behaviour, public StaticInstance<PlayerStatus> {
    AQ_CLASS(PlayerStatus, Behaviour)
  public:
    // Each level-up widens both meters by this much.
    static constexpr int kNeedPerLevel = 10;

    int EatStatus = 30;
    int DrinkStatus = 30;
    float CurrentEatStatus = 0;
    float CurrentDrinkStatus = 0;
    Ref<Image> EatStatusBar;
    Ref<Image> DrinkStatusBar;
    Ref<StatusC> Stats;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void setStatus(bool c);
    void UpgradeStatus();

  private:
    void ShowFills();
    // What the two bars show, kept in 0..1 like an image's fill.
    float eatFill_ = 1;
    float drinkFill_ = 1;
};

}  // namespace aq
