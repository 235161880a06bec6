/*
 * Registers the sphere's radius with reflection under the name "radius".
 */
#include "platform/physics/SphereCollider.h"

namespace aq {

AQ_REGISTER(SphereCollider) {
    r.field("radius", &SphereCollider::radius);
}

}  // namespace aq
