/*
 * Registers the list of quest settings, and the two integers of each entry, with reflection.
 */
#include "quest/PlayerQuestDataC.h"

namespace aq {

void PlayerQuestDataC::QuestSetting::Reflect(Fields<QuestSetting>& r) {
    r.field("StopSpawing", &QuestSetting::StopSpawing);
    r.field("SpawnTime", &QuestSetting::SpawnTime);
}

AQ_REGISTER(PlayerQuestDataC) {
    r.field("MyQuest", &PlayerQuestDataC::MyQuest);
}

}  // namespace aq
