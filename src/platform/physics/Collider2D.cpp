/*
 * Ties a 2D collider to the 2D physics world, which it joins when enabled and leaves when
 * disabled. Point tests are answered by that world, and the rigid body is searched for on each
 * call.
 */
#include "platform/physics/Collider2D.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics2DWorld.h"
#include "platform/physics/PointerPicker.h"
#include "platform/physics/Rigidbody2D.h"

namespace aq {

AQ_REGISTER(Collider2D) {
    r.field("offset", &Collider2D::offset);
    r.field("isTrigger", &Collider2D::isTrigger);
}

// The nearest enabled body wins, the collider's own object first, then each parent; null when the
// root is passed.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (GameObject* o = &gameObject(); o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        for (Rigidbody2D* rb : o->GetComponents<Rigidbody2D>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

bool Collider2D::OverlapPoint(const Vec2& point) const {
    if (!entry_) return false;
    // The world returns the colliders at the point; this one is hit if it is among them.
    for (Collider2D* c : world().system<Physics2DWorld>().OverlapPoint(point, true))
        if (c == this) return true;
    return false;
}

void Collider2D::OnEnable() {
    world().system<Physics2DWorld>().Add(*this);
    world().system<PointerPicker>();  // 2D shapes are there to be pressed and dragged
}

void Collider2D::OnDisable() {
    if (auto* pw = world().findSystem<Physics2DWorld>()) pw->Remove(*this);
}

}  // namespace aq
