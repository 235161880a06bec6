/*
 * A 2D collider whose shape is given by one radius.
 */
#pragma once

#include "platform/physics/Collider2D.h"

namespace aq {

class CircleCollider2D : public Collider2D {
    AQ_CLASS(CircleCollider2D, Collider2D)
  public:
    float radius = 0.5f;
};

}  // namespace aq
