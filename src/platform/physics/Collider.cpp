/*
 * Ties a 3D collider to the physics world: enabling adds it, disabling removes it, and its bounds
 * are asked of that world. The rigid body is searched for on each call, not cached.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace aq {

AQ_REGISTER(Collider) {
    r.field("center", &Collider::center);
    r.field("isTrigger", &Collider::isTrigger);
    // Read-only, and gives the full size without the centre.
    r.property(
        "bounds", [](const Collider& c) { return c.bounds().size(); }, nullptr);
}

bool Bounds::Contains(const Vec3& p) const {
    Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

// Climbs from the collider's own object to the root; a disabled body is passed over, so one higher
// up can still be returned.
Rigidbody* Collider::attachedRigidbody() const {
    for (GameObject* o = &gameObject(); o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        for (auto& c : o->components())
            if (auto* rb = ComponentCast<Rigidbody>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    if (auto* pw = world().findSystem<PhysicsWorld>()) return pw->BoundsOf(*this);
    // With no physics world, a zero-size box at the object's position, `center` left out.
    Bounds b;
    b.center = transform().position();
    return b;
}

void Collider::OnEnable() {
    world().system<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
    if (auto* pw = world().findSystem<PhysicsWorld>()) pw->Remove(*this);
}

}  // namespace aq
