/*
 * Finds the contact between a sphere and a capsule directly, without iterating. CreateFunc builds
 * the algorithm in the dispatcher's memory, and the constructor takes one manifold for the pair,
 * held until the destructor gives it back. Each processCollision asks Measure for the gap and
 * refills that manifold with at most one point.
 */
#include "platform/physics/SphereCapsuleAlgorithm.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <new>

namespace aq {

SphereCapsuleAlgorithm::SphereCapsuleAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                               const btCollisionObjectWrapper* a,
                                               const btCollisionObjectWrapper* b)
    : btActivatingCollisionAlgorithm(ci, a, b) {
    manifold_ = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
}

SphereCapsuleAlgorithm::~SphereCapsuleAlgorithm() {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void SphereCapsuleAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_) manifolds.push_back(manifold_);
}

void SphereCapsuleAlgorithm::processCollision(const btCollisionObjectWrapper* a,
                                              const btCollisionObjectWrapper* b, const btDispatcherInfo&,
                                              btManifoldResult* out) {
    if (!manifold_) return;
    // Must come before addContactPoint, which writes into the manifold set here.
    out->setPersistentManifold(manifold_);
    // The pair may arrive in either order. The casts below rely on the other shape being a
    // capsule.
    const bool sphereFirst = a->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    const btCollisionObjectWrapper* sw = sphereFirst ? a : b;
    const btCollisionObjectWrapper* cw = sphereFirst ? b : a;
    const auto* sphere = static_cast<const btSphereShape*>(sw->getCollisionShape());
    const auto* capsule = static_cast<const btCapsuleShape*>(cw->getCollisionShape());
    const btVector3 centre = sw->getWorldTransform().getOrigin();
    btVector3 n, onSegment;
    const btScalar distance =
        Measure(*sphere, sw->getWorldTransform(), *capsule, cw->getWorldTransform(), n, onSegment);
    const btScalar rs = sphere->getRadius(), rc = capsule->getRadius();
    // One point, the current one: a kept point would be carried along with the shapes and could
    // still read as touching after a teleport. Its push carries over, so resting stays steady.
    const btScalar pushed =
        manifold_->getNumContacts() > 0 ? manifold_->getContactPoint(0).m_appliedImpulse : 0;
    // Cleared after the old impulse is read and before the distance test, so a pair that has moved
    // apart is left with no point.
    manifold_->clearManifold();
    if (distance > manifold_->getContactBreakingThreshold()) return;
    // Bullet wants the normal on the second body's surface pointing toward the first, and the
    // point on the second body.
    if (sphereFirst)
        out->addContactPoint(n, onSegment + n * rc, distance);
    else
        out->addContactPoint(-n, centre - n * rs, distance);
    if (manifold_->getNumContacts() > 0) manifold_->getContactPoint(0).m_appliedImpulse = pushed;
}

btScalar SphereCapsuleAlgorithm::Measure(const btSphereShape& sphere, const btTransform& st,
                                         const btCapsuleShape& capsule, const btTransform& ct, btVector3& n,
                                         btVector3& onSegment) {
    const btVector3 centre = st.getOrigin();
    const btVector3 axis = ct.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    const btVector3 mid = ct.getOrigin();
    // The closest point of the capsule's segment to the sphere's centre.
    btScalar t = 0;
    const btScalar axis2 = axis.length2();
    // `axis` is half the segment, so t runs from -1 to 1. With a half height of 2 and the sphere's
    // centre 3 above the middle, 3 * 2 / 4 = 1.5 is clamped to 1, the upper end. A segment of no
    // length keeps t at 0 and avoids dividing by zero.
    if (axis2 > 0) t = btClamped((centre - mid).dot(axis) / axis2, btScalar(-1), btScalar(1));
    onSegment = mid + axis * t;
    const btVector3 diff = centre - onSegment;  // from the capsule toward the sphere
    const btScalar len = diff.length();
    // A centre lying on the segment gives no direction, so +X stands in to keep `n` a unit vector.
    n = len > SIMD_EPSILON ? diff / len : btVector3(1, 0, 0);
    // Centres 0.7 apart with radii 0.5 and 0.3 give -0.1, an overlap.
    return len - sphere.getRadius() - capsule.getRadius();
}

btCollisionAlgorithm* SphereCapsuleAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
    const btCollisionObjectWrapper* b) {
    // Bullet runs the destructor and frees this memory through the dispatcher, so it has to come
    // from there too.
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereCapsuleAlgorithm));
    return new (mem) SphereCapsuleAlgorithm(ci, a, b);
}

}  // namespace aq
