#pragma once

#include "platform/physics/Collider.h"

namespace aq {

// A box of `size` around `center`, scaled and turned with its object.
class BoxCollider : public Collider {
    AQ_CLASS(BoxCollider, Collider)
  public:
    Vec3 size{1, 1, 1};
};

}  // namespace aq
