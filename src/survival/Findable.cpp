/*
 * Start replaces whatever Quest held with the current QuestManager instance.
 */
#include "survival/Findable.h"

#include "quest/QuestManager.h"

namespace aq {

AQ_REGISTER(Findable) {
    r.field("Quest", &Findable::Quest);
}

void Findable::Start() {
    Quest = QuestManager::ins.get();
}

}  // namespace aq
