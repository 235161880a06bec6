/*
 * Binds the fields of a skill entry to names, so that reflection can reach them by string. The
 * strings repeat the member spelling exactly, including the capital in AttackPoint, and data
 * stored under a name depends on it staying unchanged.
 */
#include "status/SkillSetting.h"

#include "platform/engine/Transform.h"

namespace aq {

void SkillSetting::Reflect(Fields<SkillSetting>& r) {
    r.field("skillName", &SkillSetting::skillName);
    r.field("icon", &SkillSetting::icon);
    r.field("skillPrefab", &SkillSetting::skillPrefab);
    r.field("AttackPoint", &SkillSetting::AttackPoint);
    r.field("skillAnimation", &SkillSetting::skillAnimation);
    r.field("manaCost", &SkillSetting::manaCost);
    r.field("castTime", &SkillSetting::castTime);
    r.field("skillDelay", &SkillSetting::skillDelay);
    r.field("description", &SkillSetting::description);
    r.field("castEffect", &SkillSetting::castEffect);
    r.field("sendMsg", &SkillSetting::sendMsg);
    r.field("whileAttack", &SkillSetting::whileAttack);
}

}  // namespace aq
