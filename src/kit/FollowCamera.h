#pragma once

#include <array>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace aq {

class Transform;

// A third-person camera orbiting its target. Dragging a pointer or a finger anywhere that is not
// the interface orbits it (the touch pads keep their own fingers), so does moving the mouse with
// the look button held, and the turn keys turn it. It keeps its distance; a ray from the target
// pulls it in front of the ground, walls and the scenery on `kSceneryLayer`, and it never sinks
// below the ground. Its aim rotation (the view's heading) is where attacks go; with lock-on the
// body target turns with the view.
class FollowCamera : public Behaviour {
    AQ_CLASS(FollowCamera, Behaviour)
  public:
    Ref<Transform> target;      // what it looks at
    Ref<Transform> bodyTarget;  // the character's body, turned while locked on
    bool lockOn = false;
    float targetHeight = 1.6f;  // the point looked at, above the target's feet
    float distance = 5;
    float xSpeed = 0.3f;  // degrees per dragged pixel
    float ySpeed = 0.2f;
    float yMinLimit = -15;
    float yMaxLimit = 70;
    float x = 0;                   // orbit heading, degrees
    float y = 15;                  // orbit pitch, degrees
    float collisionOffset = 0.3f;  // kept between the camera and what it would be pulled in front of
    bool dragToOrbit = true;
    int lookButton = 1;            // the mouse button held to look around (the right one)
    float keyTurnSpeed = 120;      // degrees a second while a turn key is held
    float keyPitchSpeed = 60;      // degrees a second while a tilt key is held
    float groundClearance = 0.4f;  // the least height kept above the ground under the camera
    Quat aimRotation{1, 0, 0, 0};

    // Trigger volumes of scenery (trees, rocks, buildings) on this layer stop the camera and
    // nothing else: characters walk through them.
    static constexpr int kSceneryLayer = 8;
    // The keys that turn the view left and right, and tilt it up and down.
    static constexpr const char* kTurnLeftKeys[] = {"Q", "LeftArrow"};
    static constexpr const char* kTurnRightKeys[] = {"E", "RightArrow"};
    static constexpr const char* kTiltUpKey = "UpArrow";
    static constexpr const char* kTiltDownKey = "DownArrow";

    void Start() override;
    void LateUpdate() override;

    // Orbits by a pointer movement in screen pixels (y down).
    void Orbit(const Vec2& delta);
    // Puts the camera where it belongs now (also done every frame).
    void Place();
    void SetTarget(Transform* t);

  private:
    void ReadDrag();
    void ReadKeys();
    void TakeTarget();
    // How far back from the pivot the camera may go before it meets something.
    float Clearance(const Vec3& pivot, const Vec3& back, float reach);
    bool hadTarget_ = false;
    // Fingers that went down on the interface: they never turn the view.
    std::array<int, 10> uiFingers_{};
    int uiFingerCount_ = 0;
};

}  // namespace aq
