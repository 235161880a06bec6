#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/WorldSystem.h"

namespace aq {

class Collider2D;
class Rigidbody2D;
class World;

// The 2D world of one World, on Box2D, in the X/Y plane. Created on first use, which 2D
// colliders do when enabled. Each fixed step (after the 3D step): colliders moved by code are
// placed, one Box2D step runs, dynamic bodies write back, and the touching pairs read from
// Box2D's contact list are compared with the previous step's: each new touch calls
// OnTriggerEnter2D on both objects' behaviours (sorted by object creation order).
class Physics2DWorld : public WorldSystem {
  public:
    explicit Physics2DWorld(World& world);
    ~Physics2DWorld() override;
    int order() const override { return -90; }
    void FixedStep(float dt) override;

    Vec2 gravity() const { return gravity_; }
    void setGravity(const Vec2& g);

    // The colliders under a world point, nearest the camera (smallest z) first, solid before
    // trigger at the same z; triggers only when asked.
    std::vector<Collider2D*> OverlapPoint(const Vec2& point, bool includeTriggers = false);

    void Add(Collider2D& c);
    void Remove(Collider2D& c);
    void BodyChanged(Rigidbody2D& body);
    size_t touchingPairCount() const;

  private:
    struct Impl;
    World& world_;
    std::unique_ptr<Impl> impl_;
    Vec2 gravity_{0, -9.81f};
};

}  // namespace aq
