#pragma once

#include <limits>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Math.h"
#include "platform/physics/RaycastHit.h"

namespace aq {

class Collider;
class World;

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Whether a query sees trigger volumes. Game queries skip them unless asked, so invisible
// volumes never block aiming or picking.
enum class QueryTriggers { Ignore, Collide };

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Layer masks: bit n stands for GameObject::layer n.
inline constexpr int kAllLayers = ~0;
inline constexpr int kDefaultRaycastLayers = ~0;
inline int LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? static_cast<int>(1u << layer) : 0;
}

// The world's 3D queries and settings, on the world's PhysicsWorld. Queries see the colliders
// as of the last physics step, plus colliders added since, plus moves made through
// Rigidbody::setPosition, CharacterController::Move and SyncTransforms (checking every object
// on each query would make many queries a frame cost the square of the objects).
class Physics {
  public:
    static bool Raycast(World& world, const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::Ignore);
    static bool Raycast(World& world, const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::Ignore);
    // Without a hit record: is anything there?
    static bool Raycast(World& world, const Vec3& origin, const Vec3& direction,
                        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::Ignore);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(World& world, const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::Ignore);
    static bool SphereCast(World& world, const Vec3& origin, float radius, const Vec3& direction,
                           RaycastHit& hit, float maxDistance = kInfinity,
                           int layerMask = kDefaultRaycastLayers,
                           QueryTriggers triggers = QueryTriggers::Ignore);
    // Colliders touching or inside the sphere, in creation order of their objects.
    static std::vector<Collider*> OverlapSphere(World& world, const Vec3& center, float radius,
                                                int layerMask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Ignore);
    static bool CheckSphere(World& world, const Vec3& center, float radius, int layerMask = kAllLayers,
                            QueryTriggers triggers = QueryTriggers::Ignore);

    // From now on the two colliders pass through each other and report nothing to each other.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);

    // Brings every collider that code moved or reshaped into the physics world now.
    static void SyncTransforms(World& world);

    static Vec3 gravity(World& world);
    static void setGravity(World& world, const Vec3& g);
};

}  // namespace aq
