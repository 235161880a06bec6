/*
 * Start finds the shooter through the bullet damage on the same object, so the shooter must be set
 * before Start runs. It passes the shooter, then same-side characters in the sphere, through one
 * list of handles that keeps repeats out, and HealOne restores, buffs and shows the number.
 */
#include "kit/HealSkill.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kit/BulletDamage.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "status/StatusC.h"

namespace aq {

AQ_REGISTER(HealSkill) {
    r.field("hpRestore", &HealSkill::hpRestore);
    r.field("mpRestore", &HealSkill::mpRestore);
    r.field("radius", &HealSkill::radius);
    r.field("buffId", &HealSkill::buffId);
    r.field("buffDuration", &HealSkill::buffDuration);
    r.field("buffAmount", &HealSkill::buffAmount);
    r.field("healed", &HealSkill::healed);
}

namespace {
// "Player" and "Ally" both give 0 and match, while "Enemy" gives 1. Other tags give -1, and the
// first test keeps two of those from matching each other.
bool SameSide(const std::string& a, const std::string& b) {
    auto side = [](const std::string& t) {
        return t == "Enemy" ? 1 : (t == "Player" || t == "Ally") ? 0 : -1;
    };
    return side(a) >= 0 && side(a) == side(b);
}
}  // namespace

void HealSkill::Start() {
    const BulletDamage* own = GetComponent<BulletDamage>();
    GameObject* shooter = own ? own->shooter.get() : nullptr;
    if (!shooter) {
        log().Write("Please assign the shooter of " + gameObject().name);
        return;
    }
    // Keyed by the object holding the status, so a character with several colliders in the sphere
    // is healed once.
    std::vector<Handle> done;
    auto once = [&](GameObject& part) {
        StatusC* st = BulletDamage::StatusOf(part);
        if (!st) return;
        Handle key = st->gameObject().handle();
        if (std::find(done.begin(), done.end(), key) != done.end()) return;
        done.push_back(key);
        HealOne(st->gameObject());
    };
    // The shooter skips the side test, so it is healed whatever its tag.
    once(*shooter);
    if (radius <= 0) return;
    for (Collider* c : Physics::OverlapSphere(world(), shooter->transform().position(), radius))
        if (StatusC* st = BulletDamage::StatusOf(c->gameObject());
            st && SameSide(shooter->tag(), st->gameObject().tag()))
            once(c->gameObject());
}

bool HealSkill::HealOne(GameObject& who) {
    StatusC* st = who.GetComponent<StatusC>();
    if (!st || st->dead) return false;
    st->Heal(hpRestore, mpRestore);
    if (buffId > 0) st->ApplyBuff(buffId, buffDuration, buffAmount);
    const BulletDamage* own = GetComponent<BulletDamage>();
    // The number shown is the amount offered, even when less was missing.
    if (hpRestore > 0)
        BulletDamage::PopUp(who, std::to_string(hpRestore), Color{0, 1, 0, 1}, own ? own->popup : nullptr);
    ++healed;
    return true;
}

}  // namespace aq
