#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class AttackTriggerC;
class SkillDataC;

// Fills the player's three skill slots from the scene's skill database: `skillSlot` holds the
// skill index of each slot (-1 leaves it empty), applied at the start and by AssignSkill.
class SkillWindow : public Behaviour {
    AQ_CLASS(SkillWindow, Behaviour)
  public:
    Ref<SkillDataC> database;    // the scene's skill database when empty
    Ref<AttackTriggerC> player;  // the player's attack controller when empty
    std::vector<int> skillSlot = std::vector<int>(3, -1);

    void Start() override;

    // Puts skill `skillId` of the database in slot `slot` (0 to 2); false when either is unknown.
    bool AssignSkill(int slot, int skillId);

  private:
    AttackTriggerC* Player();
    SkillDataC* Database();
};

}  // namespace aq
