#pragma once

#include <string>
#include <vector>

#include "platform/engine/Reflection.h"

namespace aq {

// One entry of the kit's skill tree.
struct SkillSlot {
    std::string skillName;
    int skillId = 0;
    std::vector<int> unlockConditionId;
    int unlockLevel = 1;
    int skPointUse = 1;
    bool learned = false;
    bool locked = false;

    static void Reflect(Fields<SkillSlot>& r);
};

}  // namespace aq
