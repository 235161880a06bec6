#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "quest/extraInfo.h"

namespace aq {

class GameObject;
class Text;

// Gives the hint of the quest being played once per install, some seconds after the scene starts.
class extraInfoInsideGame : public Behaviour {
    AQ_CLASS(extraInfoInsideGame, Behaviour)
  public:
    std::vector<extraInfo> Info = std::vector<extraInfo>(4);
    Ref<GameObject> infoPnl;
    Ref<Text> InfoField;
    float waitTime = 10;
    int Level = 0;

    void Start() override;
    void CheckIfInfoAvailable(int questIndex);
    Routine GiveInfo();
    void CloseInfo();
};

}  // namespace aq
