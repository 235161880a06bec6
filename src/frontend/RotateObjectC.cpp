/*
 * Turns its object every frame by the three rates scaled by the frame time, so the spin keeps its
 * pace at any frame rate.
 */
#include "frontend/RotateObjectC.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace aq {

AQ_REGISTER(RotateObjectC) {
    r.field("rotateX", &RotateObjectC::rotateX);
    r.field("rotateY", &RotateObjectC::rotateY);
    r.field("rotateZ", &RotateObjectC::rotateZ);
}

void RotateObjectC::Update() {
    transform().Rotate(Vec3(rotateX, rotateY, rotateZ) * time().deltaTime);
}

}  // namespace aq
