/*
 * Copies the damage total and shooter tag from the master's BulletDamage once at start; if either
 * component is missing, its own values stay.
 */
#include "combat/BulletChildGetDamageC.h"

#include "kit/BulletDamage.h"
#include "platform/engine/GameObject.h"

namespace aq {

AQ_REGISTER(BulletChildGetDamageC) {
    r.field("master", &BulletChildGetDamageC::master);
}

void BulletChildGetDamageC::Start() {
    auto* own = GetComponent<BulletDamage>();
    auto* from = master ? master->GetComponent<BulletDamage>() : nullptr;
    if (!own || !from) return;
    own->totalDamage = from->totalDamage;
    own->shooterTag = from->shooterTag;
}

}  // namespace aq
