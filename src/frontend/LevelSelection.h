#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class Button;
class GameObject;

// A world's level choice: one button per quest row, open up to the furthest row reached, later
// ones locked until their level. An open row is played through the loading screen.
class LevelSelection : public Behaviour {
    AQ_CLASS(LevelSelection, Behaviour)
  public:
    std::vector<Ref<Button>> LevelButtons;
    // The level each row starts at, same order as the buttons.
    std::vector<int> unlockLevels;
    Ref<GameObject> lockedMsg;
    int reached = 0;

    void Start() override;
    void OpenLevel(int row);
    void GotoHome();
    void Refresh();
};

}  // namespace aq
