#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace aq {

class GameObject;
class Transform;

// A top-down map around a tracked transform: moves its camera object above it and draws the
// shown markers within range as dots in a square on screen.
class Minimap : public Behaviour {
    AQ_CLASS(Minimap, Behaviour)
public:
    Ref<Transform> target;           // the tracked transform
    Ref<GameObject> minimapCamera;   // switched on and off
    float height = 60;               // of the camera above the target
    float range = 60;                // world units from the centre to the map's edge
    Vec2 screenPosition{1680, 20};   // top-left of the map, reference pixels
    float screenSize = 220;
    bool drawMap = true;

    void LateUpdate() override;
    void OnGUI() override;

    void SetTarget(Transform* t);
    void OnOffCamera();
    void SetCameraActive(bool on);
    // Where a world point lands on the map, or false when it is out of range.
    bool MapPoint(const Vec3& world, Vec2& out) const;
};

}  // namespace aq
