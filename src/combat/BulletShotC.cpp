/*
 * Moves itself by setting its position each frame until its time runs out or its trigger meets an
 * enemy.
 */
#include "combat/BulletShotC.h"

#include "kit/BulletDamage.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace aq {

AQ_REGISTER(BulletShotC) {
    r.field("Speed", &BulletShotC::Speed);
    r.field("relativeDirection", &BulletShotC::relativeDirection);
    r.field("duration", &BulletShotC::duration);
    r.field("hitEffect", &BulletShotC::hitEffect);
}

void BulletShotC::Start() {
    if (auto* bd = GetComponent<BulletDamage>()) hitEffect = bd->hitEffect;
    // Kinematic, so forces and gravity do not add to the motion that Update sets.
    if (auto* body = GetComponent<Rigidbody>()) body->isKinematic = true;
    world().Destroy(&gameObject(), duration);
}

void BulletShotC::Update() {
    Transform& t = transform();
    // The rotation turns the local direction into world space; at Speed 20, a 0.02 s frame moves a
    // unit direction 0.4.
    t.setPosition(t.position() + t.rotation() * relativeDirection * Speed * time().deltaTime);
}

void BulletShotC::OnTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (!o.CompareTag("Enemy")) return;
    if (hitEffect) world().Instantiate(*hitEffect, o.transform().position(), o.transform().rotation());
    world().Destroy(&gameObject());
}

}  // namespace aq
