#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

namespace aq {

class Rigidbody;
struct PhysicsEntry;

// An axis-aligned box in world space.
struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};  // half the size
    Vec3 size() const { return extents * 2.0f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    bool Contains(const Vec3& p) const;
};

// A shape on an object that takes part in contacts and ray casts. The 3D physics world
// (PhysicsWorld, on Bullet) picks it up while it is enabled and its object active.
//
// Contact rules (docs/physics.md):
// - A pair reports only when at least one side moves by a rigid body (on its object or a
//   parent) or is a character controller; two static colliders never report.
// - Trigger pairs report OnTriggerEnter once, OnTriggerStay every physics step while they
//   overlap, and OnTriggerExit once. Solid pairs report OnCollisionEnter once per touch.
// - Calls go to the behaviours of the collider's object and of its rigid body's object when
//   that differs, on both sides, after the physics step, in a stable order.
// - A collider that is disabled, deactivated or removed while touching ends its touches without
//   a word: no exit is reported to either side. Enabling it again while it still overlaps
//   reports a new enter (disabling and enabling it before the next step reports nothing).
// - After Physics::IgnoreCollision of a pair, that pair reports nothing more, not even an exit.
//
// Shape fields (center, size, radius, ...) and isTrigger may change at any time; the change
// takes effect at the next physics step (or at once for ray casts, see PhysicsWorld).
class Collider : public Behaviour {
    AQ_CLASS(Collider, Behaviour)
  public:
    static constexpr uint8_t kKind = 2;
    using KindOwner = Collider;
    Collider() { kinds_ |= kKind; }

    Vec3 center{0, 0, 0};  // local offset of the shape
    bool isTrigger = false;

    // The rigid body that moves this collider: a live one on its object or the nearest parent.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape.
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    PhysicsEntry* entry_ = nullptr;  // owned by the physics world while registered
    uint64_t physicsId_ = 0;         // given once, kept across disable and enable
};

}  // namespace aq
