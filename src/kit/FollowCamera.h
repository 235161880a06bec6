#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace aq {

class Transform;

// A third-person camera orbiting its target: dragging the pointer (or a finger on the right half
// of the screen) orbits it, it keeps its distance, and a ray from the target pulls it in front of
// the ground and walls. Its aim rotation (the view's heading) is where attacks go; with lock-on
// the body target turns with the view.
class FollowCamera : public Behaviour {
    AQ_CLASS(FollowCamera, Behaviour)
  public:
    Ref<Transform> target;      // what it looks at
    Ref<Transform> bodyTarget;  // the character's body, turned while locked on
    bool lockOn = false;
    float targetHeight = 1.6f;  // the point looked at, above the target's feet
    float distance = 5;
    float minDistance = 0.5f;  // the closest a wall may pull it
    float xSpeed = 0.3f;       // degrees per dragged pixel
    float ySpeed = 0.2f;
    float yMinLimit = -15;
    float yMaxLimit = 70;
    float x = 0;                   // orbit heading, degrees
    float y = 15;                  // orbit pitch, degrees
    float collisionOffset = 0.3f;  // kept between the camera and what it would be pulled in front of
    bool dragToOrbit = true;
    Quat aimRotation{1, 0, 0, 0};

    void Start() override;
    void LateUpdate() override;

    // Orbits by a pointer movement in screen pixels (y down).
    void Orbit(const Vec2& delta);
    // Puts the camera where it belongs now (also done every frame).
    void Place();
    void SetTarget(Transform* t);

  private:
    void ReadDrag();
    void TakeTarget();
    bool hadTarget_ = false;
};

}  // namespace aq
