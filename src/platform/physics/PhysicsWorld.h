#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/WorldSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace aq {

class CharacterController;
class Collider;
class Rigidbody;
class Terrain;
class World;

// The 3D physics of one world, on Bullet. Created on first use (World::system<PhysicsWorld>()),
// which colliders do when they are enabled.
//
// Each fixed step, after every FixedUpdate:
// 1. colliders that code moved (their transform's version changed) or reshaped are brought
//    into Bullet, and MovePosition targets applied;
// 2. one Bullet step of the fixed time;
// 3. simulated bodies write their placement back to their transforms;
// 4. the touching pairs are read from Bullet's contact manifolds (the broadphase does the
//    pairing, so the cost follows the pairs, not the square of the objects), compared with the
//    previous step's, and the enter/stay/exit calls delivered; see Collider.h for the rules.
// Events are copied out of Bullet first and delivered afterwards, so game code never runs inside
// Bullet, and may add, remove, move or switch colliders from its handlers.
//
// Delivery order: all enters, then stays, then exits (trigger and collision calls in that
// pass), each sorted by the creation order of the objects of the pair; within a pair, the side
// created first hears first.
class PhysicsWorld : public WorldSystem {
  public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    int order() const override { return -100; }
    void FixedStep(float dt) override;

    Vec3 gravity() const { return gravity_; }
    void setGravity(const Vec3& g);

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggers triggers);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                       QueryTriggers triggers);
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                    float maxDistance, int layerMask, QueryTriggers triggers);
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, int layerMask,
                                         QueryTriggers triggers);
    // Sweeps a collider's own shape from where it is along `direction`; itself and what it
    // ignores are skipped.
    bool Sweep(Collider& shape, const Vec3& direction, float maxDistance, RaycastHit& hit,
               QueryTriggers triggers);

    // The world box around a registered collider (its object's position when it has none).
    Bounds BoundsOf(const Collider& c) const;

    void IgnoreCollision(Collider& a, Collider& b, bool ignore);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

    // Registration, called by the components themselves.
    void Add(Collider& c);
    void Remove(Collider& c);
    void BodyChanged(Rigidbody& body);
    void AddTerrain(Terrain& t);
    void RemoveTerrain(Terrain& t);
    Terrain* activeTerrain() const;
    // Brings one collider's placement into Bullet now (after code moved it).
    void SyncNow(Collider& c);
    // The controller's sweep-and-slide move (CharacterController::Move); returns CollisionFlags.
    // `pushedOut` is how far it was first pushed out of solid shapes it had sunk into.
    int MoveController(CharacterController& cc, const Vec3& motion, Vec3& pushedOut);
    // Brings every collider that code moved or reshaped into Bullet now.
    void SyncAll();

    // Counters for tests and benchmarks.
    size_t colliderCount() const;
    size_t touchingPairCount() const;
    uint64_t stepCount() const { return steps_; }

    struct Impl;  // Bullet's side, kept out of this header

  private:
    World& world_;
    std::unique_ptr<Impl> impl_;
    Vec3 gravity_{0, -9.81f, 0};
    uint64_t steps_ = 0;
    std::vector<Terrain*> terrains_;
};

}  // namespace aq
