#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class Animator;
class Button;

// The quest tray's button: slides the quest description out and back in.
class questOpenClose : public Behaviour {
    AQ_CLASS(questOpenClose, Behaviour)
  public:
    Ref<Animator> anim;
    bool isOpen = true;
    // The button's sprite while open (0) and while closed (1).
    std::vector<std::string> questTray = std::vector<std::string>(2);
    Ref<Button> openCloseBtn;

    void Start() override;
    void OpenClose();
    Routine ChangeSprite(int index);
};

}  // namespace aq
