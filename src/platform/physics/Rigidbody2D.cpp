/*
 * Keeps a requested 2D move as a flag and a target, and reports enabling and disabling to
 * Physics2DWorld through BodyChanged.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/engine/World.h"
#include "platform/physics/Physics2DWorld.h"

namespace aq {

AQ_REGISTER(Rigidbody2D) {
    r.field("isKinematic", &Rigidbody2D::isKinematic);
    r.field("gravityScale", &Rigidbody2D::gravityScale);
    r.field("freezeRotation", &Rigidbody2D::freezeRotation);
    r.field("mass", &Rigidbody2D::mass);
    r.field("velocity", &Rigidbody2D::velocity);
}

// Only one target is kept, so a second call before the step replaces the first.
void Rigidbody2D::MovePosition(const Vec2& p) {
    hasMove_ = true;
    movePosition_ = p;
}

void Rigidbody2D::OnEnable() {
    world().system<Physics2DWorld>().BodyChanged(*this);
}

void Rigidbody2D::OnDisable() {
    if (auto* pw = world().findSystem<Physics2DWorld>()) pw->BodyChanged(*this);
}

}  // namespace aq
