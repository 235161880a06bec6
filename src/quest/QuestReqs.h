#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Reflection.h"

namespace aq {

class GameObject;

// One row of the quest table. A row is complete when each counter reaches its number.
struct QuestReqs {
    int SetAfterLevel = 0;
    // The row's own objects; its placement is also the played character's start point.
    Ref<GameObject> Quest;
    std::string QuestObjective;
    int EnemyKillInLevel = 0;
    int EatsInLevel = 0;
    int CheckPointsInLevel = 0;

    static void Reflect(Fields<QuestReqs>& r);
};

}  // namespace aq
