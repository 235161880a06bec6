#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "quest/BtnsInfo.h"

namespace aq {

class GameObject;
class Text;

// The first-run tutorial: introduces the controls one step at a time with a pointing hand and a
// typed explanation, and counts as seen once finished or skipped.
class Tutorial : public Behaviour {
    AQ_CLASS(Tutorial, Behaviour)
  public:
    Ref<GameObject> DialoguesPnl;
    Ref<Text> DialogueBox;
    std::vector<std::string> dialogue;
    Ref<GameObject> InfoPnl;
    Ref<GameObject> Nextbtn;
    Ref<Text> Discription;
    int x = 0;
    std::vector<BtnsInfo> ins = std::vector<BtnsInfo>(5);

    void Start() override;
    Routine Step(int a);
    void Next();
    void SkipTutorial();

  private:
    RoutineId typing_ = 0;
};

}  // namespace aq
