/*
 * Copies skills by index from the scene's database into the slots of the player's attack
 * controller. Start pushes the configured skillSlot entries through AssignSkill, which finds both
 * objects when needed, checks both indices, and only then writes the skill and records its index.
 */
#include "kit/SkillWindow.h"

#include <string>

#include "combat/AttackTriggerC.h"
#include "platform/engine/World.h"
#include "status/SkillDataC.h"

namespace aq {

AQ_REGISTER(SkillWindow) {
    r.field("database", &SkillWindow::database);
    r.field("player", &SkillWindow::player);
    r.field("skillSlot", &SkillWindow::skillSlot);
    r.method("AssignSkill", &SkillWindow::AssignSkill);
}

// Tries the configured reference, then the component on this object, then the shared instance, and
// keeps what it finds.
AttackTriggerC* SkillWindow::Player() {
    if (!player) player = GetComponent<AttackTriggerC>();
    if (!player) player = AttackTriggerC::ins.get();
    return player.get();
}

SkillDataC* SkillWindow::Database() {
    if (!database) database = world().FindObjectOfType<SkillDataC>();
    return database.get();
}

void SkillWindow::Start() {
    // Negative entries are skipped here; AssignSkill would log each of them as an error.
    for (size_t i = 0; i < skillSlot.size(); ++i)
        if (skillSlot[i] >= 0) AssignSkill(static_cast<int>(i), skillSlot[i]);
}

bool SkillWindow::AssignSkill(int slot, int skillId) {
    AttackTriggerC* attack = Player();
    SkillDataC* db = Database();
    if (!attack || !db || slot < 0 || slot >= static_cast<int>(attack->skill.size()) || skillId < 0 ||
        skillId >= static_cast<int>(db->skill.size())) {
        log().Write("Cannot put skill " + std::to_string(skillId) + " in slot " + std::to_string(slot));
        return false;
    }
    // Works on a copy, so the attack point filled in below does not alter the database entry.
    SkillSetting s = db->skill[static_cast<size_t>(skillId)];
    // A skill without its own attack point casts from the player's.
    if (!s.AttackPoint) s.AttackPoint = attack->attackPoint;
    attack->skill[static_cast<size_t>(slot)] = std::move(s);
    // The attack's list may be longer than skillSlot; the skill is then set but its index is not
    // recorded.
    if (slot < static_cast<int>(skillSlot.size())) skillSlot[static_cast<size_t>(slot)] = skillId;
    return true;
}

}  // namespace aq
