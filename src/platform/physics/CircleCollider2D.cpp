/*
 * Registers the circle's radius with reflection, under its own name.
 */
#include "platform/physics/CircleCollider2D.h"

namespace aq {

AQ_REGISTER(CircleCollider2D) {
    r.field("radius", &CircleCollider2D::radius);
}

}  // namespace aq
