#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace aq {

class Transform;
struct PointerEvent;

// A third-person camera orbiting its target: dragging the pointer orbits it, it keeps a
// distance, and a ray from the target pulls it in front of the ground and walls. Its aim
// rotation is where the attacks go; with lock-on the body target turns to the camera's view.
class FollowCamera : public Behaviour {
    AQ_CLASS(FollowCamera, Behaviour)
public:
    Ref<Transform> target;      // what it looks at
    Ref<Transform> bodyTarget;  // the character's body, turned while locked on
    bool lockOn = false;
    float targetHeight = 1.6f;
    float distance = 5;
    float minDistance = 1;
    float maxDistance = 10;
    float xSpeed = 0.3f;  // degrees per pointer pixel
    float ySpeed = 0.2f;
    float yMinLimit = -15;
    float yMaxLimit = 70;
    float x = 0;   // orbit yaw, degrees
    float y = 15;  // orbit pitch, degrees
    float collisionOffset = 0.3f;
    bool dragToOrbit = true;
    Quat aimRotation{1, 0, 0, 0};

    void Start() override;
    void LateUpdate() override;

    // Orbits by a pointer movement in screen pixels.
    void Orbit(const Vec2& delta);
    Quat AimRotation() const { return aimRotation; }

private:
    bool dragging_ = false;
    Vec2 lastPointer_{0, 0};
};

}  // namespace aq
