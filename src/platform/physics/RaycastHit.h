#pragma once

#include "platform/engine/Math.h"

namespace aq {

class Collider;
class GameObject;
class Rigidbody;

// The nearest thing a ray or sweep met. The pointers are valid during the frame of the query;
// keep a Ref to hold on to them longer.
struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
};

}  // namespace aq
