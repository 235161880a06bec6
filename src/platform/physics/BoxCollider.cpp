/*
 * Registers BoxCollider with one named field, bound to its size.
 */
#include "platform/physics/BoxCollider.h"

namespace aq {

AQ_REGISTER(BoxCollider) {
    r.field("size", &BoxCollider::size);
}

}  // namespace aq
