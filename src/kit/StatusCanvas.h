#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class Image;
class StatusC;
class Text;

// The player's status display: health and experience bars and the health text of the status on
// the same object. It loads the saved stats into that status when the level starts.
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

    // Redraws the experience bar and level; the status calls it when experience changes.
    void UpdateExp();
    // Redraws the health and mana bars and the health text.
    void UpdateHealth();
};

}  // namespace aq
