/*
 * Lists the fields of a quest row for reflection by name; a field added to the struct stays
 * unreflected until it is listed here.
 */
#include "quest/QuestReqs.h"

#include "platform/engine/GameObject.h"

namespace aq {

void QuestReqs::Reflect(Fields<QuestReqs>& r) {
    r.field("SetAfterLevel", &QuestReqs::SetAfterLevel);
    r.field("Quest", &QuestReqs::Quest);
    r.field("QuestObjective", &QuestReqs::QuestObjective);
    r.field("EnemyKillInLevel", &QuestReqs::EnemyKillInLevel);
    r.field("EatsInLevel", &QuestReqs::EatsInLevel);
    r.field("CheckPointsInLevel", &QuestReqs::CheckPointsInLevel);
}

}  // namespace aq
