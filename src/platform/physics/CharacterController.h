#pragma once

#include "platform/physics/Collider.h"

namespace aq {

// Which sides of the capsule touched something during the last Move.
enum CollisionFlags : int { CollidedNone = 0, CollidedSides = 1, CollidedAbove = 2, CollidedBelow = 4 };

// An upright capsule moved by code. Move sweeps it through the world and slides along solid
// colliders (triggers never block it); slopes steeper than `slopeLimit` act as walls. It counts
// as a moving collider for contacts (triggers it walks into report to both sides).
// It keeps a small gap (contactOffset) from what it touches; stepOffset is kept for the
// scenes that set it, stairs are climbed as slopes.
class CharacterController : public Collider {
    AQ_CLASS(CharacterController, Collider)
  public:
    float radius = 0.5f;
    float height = 2;
    float slopeLimit = 45;  // degrees
    float stepOffset = 0.3f;
    float contactOffset = 0.01f;

    // Moves by `motion` (world units), sliding along what it hits. Returns the sides touched.
    int Move(const Vec3& motion);
    // Moves at `speed` (units per second, horizontal) for this frame with gravity; returns isGrounded.
    bool SimpleMove(const Vec3& speed);
    // The last Move touched something below.
    bool isGrounded() const { return grounded_; }
    int collisionFlags() const { return flags_; }
    // Velocity of the last Move (units per second); a push-out is not part of it.
    Vec3 velocity() const { return velocity_; }
    // How far the last Move first pushed the capsule out of what had sunk into it.
    Vec3 pushOut() const { return pushOut_; }

  private:
    bool grounded_ = false;
    int flags_ = CollidedNone;
    Vec3 velocity_{0, 0, 0};
    Vec3 pushOut_{0, 0, 0};
    float fallSpeed_ = 0;  // SimpleMove's accumulated fall
    bool warnedBadMotion_ = false;
};

}  // namespace aq
