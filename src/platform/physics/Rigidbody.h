#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"
#include "platform/physics/Physics.h"

namespace aq {

struct RaycastHit;

// Makes its object's colliders (and those of its children without a body of their own) move
// with physics. The first collider on its own object is the simulated shape; a dynamic body
// (not kinematic) with gravity falls and rests on solid colliders, and its transform follows
// the body after each step. A kinematic body moves only where code puts it (MovePosition, or
// the transform), and still reports contacts. A body without a collider is not simulated.
// The fields may change at any time; the body is rebuilt at the next physics step.
class Rigidbody : public Behaviour {
    AQ_CLASS(Rigidbody, Behaviour)
  public:
    static constexpr uint8_t kKind = 4;
    using KindOwner = Rigidbody;
    Rigidbody() { kinds_ |= kKind; }

    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;

    // Read after each step; a value written by code is given to the body at the next step.
    Vec3 velocity{0, 0, 0};
    Vec3 angularVelocity{0, 0, 0};  // degrees per second
    // World position of the body; setting it moves the object and the body at once.
    Vec3 position() const;
    void setPosition(const Vec3& p);
    // Where the body goes at the next physics step (the usual way to move a kinematic body).
    void MovePosition(const Vec3& p);
    void MoveRotation(const Quat& q);
    // A force (mass x acceleration) applied over the next step; an impulse changes velocity at once.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // Sweeps the body's shape along `direction` and reports the first solid collider it would hit.
    bool SweepTest(const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                   QueryTriggers triggers = QueryTriggers::Ignore);
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    Vec3 pendingForce_{0, 0, 0};    // newtons, over the next step
    Vec3 pendingImpulse_{0, 0, 0};  // newton seconds, at the next step
    Vec3 writtenVelocity_{0, 0, 0};
    Vec3 writtenAngular_{0, 0, 0};
    bool hasMove_ = false;
    Vec3 movePosition_{0, 0, 0};
    bool hasTurn_ = false;
    Quat moveRotation_{1, 0, 0, 0};
};

}  // namespace aq
