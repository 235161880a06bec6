#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace aq {

class GameObject;
class Transform;

// A top-down map around a tracked transform: keeps its camera object above it and draws the
// shown markers within range as dots in a square on screen, the tracked transform at the centre
// and its heading up.
class Minimap : public Behaviour {
    AQ_CLASS(Minimap, Behaviour)
  public:
    Ref<Transform> target;          // the tracked transform
    Ref<GameObject> minimapCamera;  // switched on and off
    Ref<GameObject> panel;          // when set, the map is drawn only while this panel is shown
    float height = 60;              // of the camera above the target
    float range = 60;               // world units from the centre to the map's edge
    Vec2 screenPosition{20, 20};    // top-left corner of the map, screen pixels
    float screenSize = 220;         // both follow the panel's square when it is an interface panel
    Color background{0.09f, 0.17f, 0.09f, 1};
    bool rotateWithTarget = true;
    bool drawMap = true;

    void LateUpdate() override;
    void OnGUI() override;

    void SetTarget(Transform* t) { target = t; }
    void OnOffCamera();
    void SetCameraActive(bool on);
    // Where a world point lands on the map (screen pixels), or false when it is off the map.
    bool MapPoint(const Vec3& world, Vec2& out) const;
};

}  // namespace aq
