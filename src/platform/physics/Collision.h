#pragma once

#include <vector>

#include "platform/engine/Math.h"

namespace aq {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};  // points from the other collider toward the receiver
    float separation = 0;  // negative while the shapes overlap
};

// What a behaviour learns in OnCollisionEnter: the other side of the touch. Valid only during
// the call; keep a Ref, never the pointers.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::vector<ContactPoint> contacts;
    Vec3 relativeVelocity{0, 0, 0};
};

}  // namespace aq
