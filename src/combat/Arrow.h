#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class QuestManager;

// A marker on arrow objects; it only remembers the scene's quest controller.
class Arrow : public Behaviour {
    AQ_CLASS(Arrow, Behaviour)
  public:
    int counter = 0;
    Ref<QuestManager> Quests;
    bool temp = false;

    void Start() override;
};

}  // namespace aq
