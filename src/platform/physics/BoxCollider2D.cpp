/*
 * Registers BoxCollider2D with one named field, bound to its size.
 */
#include "platform/physics/BoxCollider2D.h"

namespace aq {

AQ_REGISTER(BoxCollider2D) {
    r.field("size", &BoxCollider2D::size);
}

}  // namespace aq
