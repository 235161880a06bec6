#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class QuestManager;

// Marks a thing the quests send the player to find.
class Findable : public Behaviour {
    AQ_CLASS(Findable, Behaviour)
  public:
    Ref<QuestManager> Quest;

    void Start() override;
};

}  // namespace aq
