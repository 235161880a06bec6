/*
 * Registers the outline with reflection under the name "points".
 */
#include "platform/physics/PolygonCollider2D.h"

namespace aq {

AQ_REGISTER(PolygonCollider2D) {
    r.field("points", &PolygonCollider2D::points);
}

}  // namespace aq
