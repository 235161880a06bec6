#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Reflection.h"

namespace aq {

// Per-quest spawn settings kept with the level for the designers; the game reads none of them.
class PlayerQuestDataC : public Behaviour {
    AQ_CLASS(PlayerQuestDataC, Behaviour)
  public:
    struct QuestSetting {
        int StopSpawing = 0;
        int SpawnTime = 0;
        static void Reflect(Fields<QuestSetting>& r);
    };

    std::vector<QuestSetting> MyQuest = std::vector<QuestSetting>(3);
};

}  // namespace aq
