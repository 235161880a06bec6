/*
 * Registers the capsule's three shape fields with reflection under their string names.
 */
#include "platform/physics/CapsuleCollider.h"

namespace aq {

AQ_REGISTER(CapsuleCollider) {
    r.field("radius", &CapsuleCollider::radius);
    r.field("height", &CapsuleCollider::height);
    r.field("direction", &CapsuleCollider::direction);
}

}  // namespace aq
