#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class GameObject;
class Transform;

// Keeps a camera looking at a target while it circles it about the vertical.
class RotateCameraAround : public Behaviour {
    AQ_CLASS(RotateCameraAround, Behaviour)
  public:
    Ref<GameObject> cam;
    Ref<Transform> ObjectLookAt;
    float speed = 10;

    void Start() override;
    void Update() override;
};

}  // namespace aq
