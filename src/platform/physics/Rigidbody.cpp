/*
 * Records what code asks of a 3D body and connects the component to PhysicsWorld. Moves, turns,
 * forces and impulses only fill pending fields, which PhysicsWorld can reach as a friend;
 * setPosition instead acts at once. Enabling and disabling both report through the same
 * BodyChanged call.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

namespace aq {

AQ_REGISTER(Rigidbody) {
    r.field("isKinematic", &Rigidbody::isKinematic);
    r.field("useGravity", &Rigidbody::useGravity);
    r.field("mass", &Rigidbody::mass);
    r.field("drag", &Rigidbody::drag);
    r.field("angularDrag", &Rigidbody::angularDrag);
    r.field("freezeRotation", &Rigidbody::freezeRotation);
    r.field("velocity", &Rigidbody::velocity);
    r.field("angularVelocity", &Rigidbody::angularVelocity);
    r.property(
        "position", [](const Rigidbody& b) { return b.position(); },
        [](Rigidbody& b, Vec3 p) { b.setPosition(p); });
    r.method("WakeUp", &Rigidbody::WakeUp);
}

Vec3 Rigidbody::position() const {
    return transform().position();
}

void Rigidbody::setPosition(const Vec3& p) {
    transform().setPosition(p);
    // Drops a MovePosition still waiting, which would otherwise replace this position later. A
    // waiting MoveRotation is kept.
    hasMove_ = false;
    if (auto* pw = world().findSystem<PhysicsWorld>())
        for (auto& comp : gameObject().components())
            if (auto* c = ComponentCast<Collider>(comp.get())) pw->SyncNow(*c);
}

void Rigidbody::MovePosition(const Vec3& p) {
    hasMove_ = true;
    movePosition_ = p;
}

void Rigidbody::MoveRotation(const Quat& q) {
    hasTurn_ = true;
    moveRotation_ = q;
}

// Both sums are kept in units that include mass, so the two modes that ignore mass are multiplied
// by it here: with mass 2, a VelocityChange of 3 adds an impulse of 6. The mass used is the one at
// the time of the call.
void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            pendingForce_ += force * mass;
            break;
        case ForceMode::Impulse:
            pendingImpulse_ += force;
            break;
        case ForceMode::VelocityChange:
            pendingImpulse_ += force * mass;
            break;
    }
}

bool Rigidbody::SweepTest(const Vec3& direction, RaycastHit& hit, float maxDistance, QueryTriggers triggers) {
    Collider* c = gameObject().GetComponent<Collider>();
    // Without a collider or while inactive the answer is false, and `hit` keeps whatever the
    // caller had in it.
    if (!c || !isActiveAndEnabled()) return false;
    return world().system<PhysicsWorld>().Sweep(*c, direction, maxDistance, hit, triggers);
}

void Rigidbody::WakeUp() {
    // Bodies never sleep here (a resting body keeps reporting its contacts), so there is
    // nothing to wake; kept for the scenes that call it.
}

void Rigidbody::OnEnable() {
    world().system<PhysicsWorld>().BodyChanged(*this);
}

void Rigidbody::OnDisable() {
    if (auto* pw = world().findSystem<PhysicsWorld>()) pw->BodyChanged(*this);
}

}  // namespace aq
