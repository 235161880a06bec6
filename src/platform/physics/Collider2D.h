#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

namespace aq {

class Rigidbody2D;
struct Physics2DEntry;

// A flat shape in the object's X/Y plane for the 2D world (Physics2DWorld, on Box2D). A trigger
// is a sensor. Same contact rule as in 3D: a pair reports only when one side has a
// Rigidbody2D; OnTriggerEnter2D reaches the behaviours of both objects once per touch.
// Disabling or deactivating ends the touch (entering again reports again). Shape fields may
// change at any time; they take effect at the next physics step.
class Collider2D : public Behaviour {
    AQ_CLASS(Collider2D, Behaviour)
  public:
    Vec2 offset{0, 0};
    bool isTrigger = false;

    Rigidbody2D* attachedRigidbody() const;
    // Is the world point (x, y) inside the shape?
    bool OverlapPoint(const Vec2& point) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Physics2DWorld;
    Physics2DEntry* entry_ = nullptr;
    uint64_t physicsId_ = 0;
};

}  // namespace aq
