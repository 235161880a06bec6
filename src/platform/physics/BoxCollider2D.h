/*
 * A 2D collider that adds a size, 1 by 1 by default.
 */
#pragma once

#include "platform/physics/Collider2D.h"

namespace aq {

class BoxCollider2D : public Collider2D {
    AQ_CLASS(BoxCollider2D, Collider2D)
  public:
    Vec2 size{1, 1};
};

}  // namespace aq
