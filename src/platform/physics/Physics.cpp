/*
 * Forwards static query and setting calls to the PhysicsWorld system of the given world and keeps
 * no state of its own, so filtering and the order of results are decided by that system.
 */
#include "platform/physics/Physics.h"

#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace aq {

bool Physics::Raycast(World& world, const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
    return world.system<PhysicsWorld>().Raycast(ray, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(World& world, const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggers triggers) {
    // Goes through the Ray overload, so both forms give the same hit.
    return Raycast(world, Ray{origin, direction}, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(World& world, const Vec3& origin, const Vec3& direction, float maxDistance,
                      int layerMask, QueryTriggers triggers) {
    // The full overload needs a record to fill; it is dropped on return and only the yes or no is
    // kept.
    RaycastHit hit;
    return Raycast(world, Ray{origin, direction}, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(World& world, const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggers triggers) {
    return world.system<PhysicsWorld>().RaycastAll(ray, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(World& world, const Vec3& origin, float radius, const Vec3& direction,
                         RaycastHit& hit, float maxDistance, int layerMask, QueryTriggers triggers) {
    return world.system<PhysicsWorld>().SphereCast(origin, radius, direction, hit, maxDistance, layerMask,
                                                   triggers);
}

std::vector<Collider*> Physics::OverlapSphere(World& world, const Vec3& center, float radius, int layerMask,
                                              QueryTriggers triggers) {
    return world.system<PhysicsWorld>().OverlapSphere(center, radius, layerMask, triggers);
}

bool Physics::CheckSphere(World& world, const Vec3& center, float radius, int layerMask,
                          QueryTriggers triggers) {
    // Gathers the whole overlap list just to see whether it is empty, so it costs as much as
    // OverlapSphere.
    return !OverlapSphere(world, center, radius, layerMask, triggers).empty();
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // The world is taken from a alone, so both colliders are expected to live in the same one.
    a.world().system<PhysicsWorld>().IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    // A null from findSystem means there is no PhysicsWorld to hold an ignored pair, so the answer
    // is false.
    auto* pw = a.world().findSystem<PhysicsWorld>();
    return pw && pw->GetIgnoreCollision(a, b);
}

void Physics::SyncTransforms(World& world) {
    world.system<PhysicsWorld>().SyncAll();
}

Vec3 Physics::gravity(World& world) {
    return world.system<PhysicsWorld>().gravity();
}

void Physics::setGravity(World& world, const Vec3& g) {
    world.system<PhysicsWorld>().setGravity(g);
}

}  // namespace aq
