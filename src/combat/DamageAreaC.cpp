/*
 * Calls OnDamage with the damage and a second argument of 0 when a Player-tagged object enters;
 * without a StatusC nothing happens.
 */
#include "combat/DamageAreaC.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "status/StatusC.h"

namespace aq {

AQ_REGISTER(DamageAreaC) {
    r.field("damage", &DamageAreaC::damage);
}

void DamageAreaC::OnTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (!o.CompareTag("Player")) return;
    if (auto* st = o.GetComponent<StatusC>()) st->OnDamage(damage, 0);
}

}  // namespace aq
