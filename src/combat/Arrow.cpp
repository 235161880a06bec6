/*
 * Registers the fields and, at Start, takes the current quest controller and zeroes the counter.
 */
#include "combat/Arrow.h"

#include "quest/QuestManager.h"

namespace aq {

AQ_REGISTER(Arrow) {
    r.field("counter", &Arrow::counter);
    r.field("Quests", &Arrow::Quests);
    r.field("temp", &Arrow::temp);
}

void Arrow::Start() {
    Quests = QuestManager::ins;
    counter = 0;
}

}  // namespace aq
