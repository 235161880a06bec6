#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace aq {

// A convex outline of 3 to 8 local points (Box2D's limit); a concave or degenerate outline
// falls back to its bounding box, with a line in the developer log.
class PolygonCollider2D : public Collider2D {
    AQ_CLASS(PolygonCollider2D, Collider2D)
  public:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace aq
