#pragma once

#include <LinearMath/btTransform.h>

class btBoxShape;

namespace aq {

// A capsule (or a sphere) against a box in closed form, when the capsule's axis runs along one of
// the box's own axes: upright characters against boxes turned only about the up axis, which is
// every wall, crate and fence of the level. Bullet rounds a box's edges by its collision margin
// and a capsule is its segment grown by its radius, so both questions become a point (the
// capsule's centre) against the box's core stretched by the segment and rounded by the two radii;
// Bullet's general solver answers the same by iteration, many times slower.
class CapsuleBoxQuery {
  public:
    // `axis` is unit; `half` is half the segment's length (0 for a sphere).
    CapsuleBoxQuery(const btVector3& centre, const btVector3& axis, btScalar half, btScalar radius,
                    const btBoxShape& box, const btTransform& boxPose);

    // The capsule's axis lies along one of the box's: the questions below have answers.
    bool fits() const { return axis_ >= 0; }

    // The first touch of the capsule moving `len` along unit `dir`: the fraction of `len`, the
    // normal from the box toward the capsule and the point on the box. A capsule already touching
    // or sinking in meets the box at once, unless it moves away from it. False: no touch.
    bool Cast(const btVector3& dir, btScalar len, btScalar& fraction, btVector3& normal,
              btVector3& point) const;

    // The gap between the two surfaces (negative while they overlap), with the normal from the
    // box toward the capsule and the point on the box's surface.
    btScalar Gap(btVector3& normal, btVector3& point) const;

  private:
    // Local (box frame) normal and point on the box's surface for the capsule centre at `at`.
    void Surface(const btVector3& at, btVector3& normal, btVector3& point) const;
    // The first t in [0, len] where the centre moving along local `d` meets the rounding around
    // the edge along axis `j` on the sides `su`, `sv` (+-1) of the other two axes.
    bool EdgeHit(const btVector3& d, int j, btScalar su, btScalar sv, btScalar len, btScalar& t) const;

    btTransform pose_;
    btVector3 centre_;    // the capsule's centre in the box's frame
    btVector3 core_;      // the box's half extents without its margin
    btVector3 grown_;     // the core stretched by the segment along axis_
    btScalar reach_ = 0;  // the capsule's radius plus the box's margin
    btScalar margin_ = 0;
    int axis_ = -1;  // the box axis the segment runs along; -1 when none does
};

}  // namespace aq
