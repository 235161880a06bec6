#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class Image;
class StatusC;
class Text;

// The player's status display: health, mana and experience bars, the health text and the level
// of the status on the same object. When it is set up it has the player's saved stats loaded into
// that status ("setStatus" false on the same object).
class StatusCanvas : public Behaviour {
    AQ_CLASS(StatusCanvas, Behaviour)
  public:
    Ref<StatusC> status;  // the status on its own object when empty
    Ref<Image> hpBar;
    Ref<Image> mpBar;
    Ref<Image> expBar;
    Ref<Text> hpText;
    Ref<Text> lvText;

    void Start() override;
    void Update() override;

    // Redraws the experience bar and the level; the status calls it when experience changes.
    void RefreshExp();
    // Redraws the health and mana bars and the health text.
    void RefreshHealth();
    // The display of a dead character: an empty health bar and no health text, until revival.
    void ClearHealth();

  private:
    int shownHealth_ = -1;
    int shownMaxHealth_ = -1;
    float shownMana_ = -1;
    bool cleared_ = false;
};

}  // namespace aq
