#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "status/SkillSetting.h"

namespace aq {

// The skill database of a scene; skills are referred to by their index.
class SkillDataC : public Behaviour {
    AQ_CLASS(SkillDataC, Behaviour)
  public:
    std::vector<SkillSetting> skill = std::vector<SkillSetting>(3);
};

}  // namespace aq
