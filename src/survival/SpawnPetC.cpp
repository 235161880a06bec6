/*
 * Start does the whole swap in one pass: it finds the attacker through the BulletDamage on this
 * object, ends that attacker's living pet, instantiates the new one and records it on the attacker
 * for the next summon.
 */
#include "survival/SpawnPetC.h"

#include "combat/AttackTriggerC.h"
#include "kit/BulletDamage.h"
#include "platform/engine/World.h"
#include "status/StatusC.h"
#include "survival/AIfriendC.h"

namespace aq {

AQ_REGISTER(SpawnPetC) {
    r.field("petPrefab", &SpawnPetC::petPrefab);
    r.field("additionY", &SpawnPetC::additionY);
}

void SpawnPetC::Start() {
    auto* shot = GetComponent<BulletDamage>();
    GameObject* shooter = shot && shot->shooter ? shot->shooter.get() : nullptr;
    AttackTriggerC* caster = shooter ? shooter->GetComponent<AttackTriggerC>() : nullptr;
    if (caster && caster->pet)
        if (auto* old = caster->pet->GetComponent<StatusC>(); old && !old->dead) old->Death();
    if (petPrefab) {
        // Without a shooter the pet takes this object's own rotation and gets no master.
        const Quat rot = shooter ? shooter->transform().rotation() : transform().rotation();
        GameObject& pet =
            world().Instantiate(*petPrefab, transform().position() + Vec3(0, additionY, 0), rot);
        if (auto* ai = pet.GetComponent<AIfriendC>(); ai && shooter) ai->master = &shooter->transform();
        if (caster) caster->pet = &pet;
    }
    world().Destroy(&gameObject());
}

}  // namespace aq
