#pragma once

#include "platform/physics/Collider.h"

namespace aq {

// A capsule along a local axis: `height` is the total length, caps included (at least 2 x radius).
class CapsuleCollider : public Collider {
    AQ_CLASS(CapsuleCollider, Collider)
  public:
    enum Direction { XAxis = 0, YAxis = 1, ZAxis = 2 };
    float radius = 0.5f;
    float height = 2;
    int direction = YAxis;
};

}  // namespace aq
