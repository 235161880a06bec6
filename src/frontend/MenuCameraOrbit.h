#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace aq {

class GameObject;
class RotateCameraAround;

// While its screen is shown the menu's camera circles the stage; any other screen gets the
// camera's own framing back at once (the customisation screen frames the turntable).
class MenuCameraOrbit : public Behaviour {
    AQ_CLASS(MenuCameraOrbit, Behaviour)
  public:
    Ref<RotateCameraAround> orbit;
    Ref<GameObject> screen;

    void Start() override;
    void LateUpdate() override;

  private:
    Vec3 homePosition_{0, 0, 0};
    Quat homeRotation_{1, 0, 0, 0};
};

}  // namespace aq
