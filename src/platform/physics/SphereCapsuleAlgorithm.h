#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btCapsuleShape;
class btPersistentManifold;
class btSphereShape;
class btTransform;
class btVector3;

namespace aq {

// Sphere against capsule in closed form: the distance from the sphere's centre to the capsule's
// segment, less both radii. Bullet would run its general convex solver on every such pair each
// step, and trigger spheres over walking characters make many of them.
class SphereCapsuleAlgorithm : public btActivatingCollisionAlgorithm {
  public:
    SphereCapsuleAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                           const btCollisionObjectWrapper* b);
    ~SphereCapsuleAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* out) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // The gap between the two surfaces (negative while they overlap); `n` is the unit direction
    // from the capsule's segment toward the sphere's centre, `onSegment` the segment's closest point.
    static btScalar Measure(const btSphereShape& sphere, const btTransform& st, const btCapsuleShape& capsule,
                            const btTransform& ct, btVector3& n, btVector3& onSegment);

    // Registered for both orders of the pair; the shapes' types tell which side is which.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override;
    };

  private:
    btPersistentManifold* manifold_ = nullptr;
};

}  // namespace aq
