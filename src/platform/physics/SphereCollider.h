#pragma once

#include "platform/physics/Collider.h"

namespace aq {

// A sphere of `radius` around `center`; scaled by the largest axis of its object's scale.
class SphereCollider : public Collider {
    AQ_CLASS(SphereCollider, Collider)
  public:
    float radius = 0.5f;
};

}  // namespace aq
