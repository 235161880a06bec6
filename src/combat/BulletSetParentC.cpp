/*
 * Takes its hit effect from the BulletDamage beside it, sets its rotation, attaches itself to the
 * shooter and schedules its removal, all at start. A wall contact can end it sooner.
 */
#include "combat/BulletSetParentC.h"

#include "kit/BulletDamage.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"

namespace aq {

AQ_REGISTER(BulletSetParentC) {
    r.field("duration", &BulletSetParentC::duration);
    r.field("penetrate", &BulletSetParentC::penetrate);
    r.field("hitEffect", &BulletSetParentC::hitEffect);
    r.field("setRotation", &BulletSetParentC::setRotation);
    r.field("rotationSetTo", &BulletSetParentC::rotationSetTo);
}

void BulletSetParentC::Start() {
    auto* bd = GetComponent<BulletDamage>();
    if (bd) hitEffect = bd->hitEffect;
    Transform& t = transform();
    if (setRotation) t.setRotation(math::Euler(rotationSetTo));
    if (bd && bd->shooter) {
        Transform& s = bd->shooter->transform();
        t.SetParent(&s, true);
        const Vec3 p = t.position();
        // Only z comes from the shooter: an object at (2, 1, 5) with its shooter at z 3 ends up at
        // (2, 1, 3).
        t.setPosition(Vec3(p.x, p.y, s.position().z));
    }
    world().Destroy(&gameObject(), duration);
}

void BulletSetParentC::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Wall") || penetrate) return;
    if (hitEffect) world().Instantiate(*hitEffect, transform().position(), transform().rotation());
    world().Destroy(&gameObject());
}

}  // namespace aq
