/*
 * Each fixed step turns the object either by the mouse's movement, while button 1 is held, or by a
 * constant amount about y; the two are never combined.
 */
#include "frontend/RotateObjectWithSwipe.h"

#include "platform/engine/Transform.h"
#include "platform/input/Input.h"

namespace aq {

AQ_REGISTER(RotateObjectWithSwipe) {
    r.field("horizontalSpeed", &RotateObjectWithSwipe::horizontalSpeed);
    r.field("verticalSpeed", &RotateObjectWithSwipe::verticalSpeed);
    r.field("rotationSpeed", &RotateObjectWithSwipe::rotationSpeed);
}

void RotateObjectWithSwipe::FixedUpdate() {
    const Input& in = input();
    if (in.GetMouseButton(1))
        transform().Rotate(
            Vec3(-verticalSpeed * in.GetAxis("Mouse Y"), -horizontalSpeed * in.GetAxis("Mouse X"), 0));
    else
        transform().Rotate(Vec3(0, rotationSpeed, 0));
}

}  // namespace aq
