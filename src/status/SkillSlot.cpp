/*
 * Binds the fields of a skill tree entry to names for reflection, from its unlock conditions to
 * its learned and locked flags.
 */
#include "status/SkillSlot.h"

namespace aq {

void SkillSlot::Reflect(Fields<SkillSlot>& r) {
    r.field("skillName", &SkillSlot::skillName);
    r.field("skillId", &SkillSlot::skillId);
    r.field("unlockConditionId", &SkillSlot::unlockConditionId);
    r.field("unlockLevel", &SkillSlot::unlockLevel);
    r.field("skPointUse", &SkillSlot::skPointUse);
    r.field("learned", &SkillSlot::learned);
    r.field("locked", &SkillSlot::locked);
}

}  // namespace aq
