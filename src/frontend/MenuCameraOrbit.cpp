/*
 * Start records the camera's pose; LateUpdate then matches the orbit's enabled state to whether
 * screen is active in the hierarchy, and puts the pose back when the orbit goes off.
 */
#include "frontend/MenuCameraOrbit.h"

#include "frontend/RotateCameraAround.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace aq {

AQ_REGISTER(MenuCameraOrbit) {
    r.field("orbit", &MenuCameraOrbit::orbit);
    r.field("screen", &MenuCameraOrbit::screen);
}

void MenuCameraOrbit::Start() {
    if (!orbit || !orbit->cam) return;
    homePosition_ = orbit->cam->transform().position();
    homeRotation_ = orbit->cam->transform().rotation();
}

void MenuCameraOrbit::LateUpdate() {
    if (!orbit) return;
    const bool circling = screen && screen->activeInHierarchy();
    // Acts only on a change, so the pose is written once and not forced on the camera every frame.
    if (circling == orbit->enabled()) return;
    orbit->setEnabled(circling);
    if (!circling && orbit->cam) orbit->cam->transform().SetPositionAndRotation(homePosition_, homeRotation_);
}

}  // namespace aq
