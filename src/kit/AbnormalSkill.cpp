/*
 * Collects characters by an overlap query at start and by trigger contacts afterwards, and sends
 * both through Afflict. That method checks life, side and earlier victims before it starts the
 * status, so the two paths share one list.
 */
#include "kit/AbnormalSkill.h"

#include <algorithm>

#include "kit/BulletDamage.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "status/StatusC.h"

namespace aq {

AQ_REGISTER(AbnormalSkill) {
    r.field("statusId", &AbnormalSkill::statusId);
    r.field("duration", &AbnormalSkill::duration);
    r.field("radius", &AbnormalSkill::radius);
    r.field("affected", &AbnormalSkill::affected);
}

void AbnormalSkill::Start() {
    if (radius <= 0) return;
    for (Collider* c : Physics::OverlapSphere(world(), transform().position(), radius))
        Afflict(c->gameObject());
}

void AbnormalSkill::OnTriggerEnter(Collider& other) {
    Afflict(other.gameObject());
}

bool AbnormalSkill::Afflict(GameObject& part) {
    StatusC* st = BulletDamage::StatusOf(part);
    if (!st || st->dead) return false;
    const BulletDamage* own = GetComponent<BulletDamage>();
    if (!BulletDamage::Opposes(own ? own->shooterTag : "Player", st->gameObject().tag())) return false;
    // The key is the object holding the status, not the collider, so a character touched at
    // several parts still counts as one. It is stored only after the side check has passed.
    Handle key = st->gameObject().handle();
    if (std::find(done_.begin(), done_.end(), key) != done_.end()) return false;
    done_.push_back(key);
    st->ApplyAbnormalStat(statusId, duration);
    ++affected;
    return true;
}

}  // namespace aq
