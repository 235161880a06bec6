#pragma once

#include <string>

#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflection.h"
#include "status/whileAtk.h"

namespace aq {

class Transform;

// One skill: its attack object, where it appears, its clip, cost and timings.
struct SkillSetting {
    std::string skillName;
    std::string icon;
    const Prefab* skillPrefab = nullptr;  // a slot without it is empty
    Ref<Transform> AttackPoint;
    std::string skillAnimation;  // the cast clip, by name
    int manaCost = 10;
    float castTime = 0.5f;    // from the start of the cast to the attack object
    float skillDelay = 0.3f;  // after the attack object, before the next action
    std::string description;
    const Prefab* castEffect = nullptr;
    std::string sendMsg;  // sent to the caster's components when the cast starts
    whileAtk whileAttack = whileAtk::Immobile;

    static void Reflect(Fields<SkillSetting>& r);
};

}  // namespace aq
