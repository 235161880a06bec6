/*
 * Shuttles its object along its own axes by moving it every frame and reversing the velocity when
 * a timer runs out.
 */
#include "frontend/UpDownObjectC.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace aq {

AQ_REGISTER(UpDownObjectC) {
    r.field("moveX", &UpDownObjectC::moveX);
    r.field("moveY", &UpDownObjectC::moveY);
    r.field("moveZ", &UpDownObjectC::moveZ);
    r.field("wait", &UpDownObjectC::wait);
    r.field("duration", &UpDownObjectC::duration);
}

void UpDownObjectC::Update() {
    const float dt = time().deltaTime;
    transform().Translate(Vec3(moveX, moveY, moveZ) * dt, Space::Self);
    // The reversing frame moves first and adds nothing to the timer: with duration 1 and frames of
    // 0.25 s, wait reaches 1 on the fourth frame and the fifth reverses.
    if (wait >= duration) {
        moveX = -moveX;
        moveY = -moveY;
        moveZ = -moveZ;
        wait = 0;
    } else {
        wait += dt;
    }
}

}  // namespace aq
