/*
 * Exposes the skill list to reflection under the name skill.
 */
#include "status/SkillDataC.h"

namespace aq {

AQ_REGISTER(SkillDataC) {
    r.field("skill", &SkillDataC::skill);
}

}  // namespace aq
