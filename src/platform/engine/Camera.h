#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

namespace aq {

// A half line: a start and a direction (kept unit length by the camera and the ray casts).
struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A view into the world.
//
// Conventions: the camera looks down its object's +Z with +Y up and +X to the right, the
// engine's left-handed frame, so a camera at the origin with no rotation sees objects at
// positive z. The view matrix maps that straight into eye space (no axis flip) and the
// projection is the left-handed one (glm's perspectiveLH_NO), whose clip space is OpenGL's:
// x right, y up, depth growing away from the eye.
//
// Viewport points run from (0,0) at the bottom left to (1,1) at the top right. Screen points are
// pixels with the origin at the top left (like the pointer and the interface), y growing down.
// The z of a screen or viewport point is the distance in front of the camera along its forward.
class Camera : public Behaviour {
    AQ_CLASS(Camera, Behaviour)
  public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;  // drawing order among cameras; lower first
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    int pixelWidth = 1280;
    int pixelHeight = 720;

    // Width over height; follows the pixel size unless set explicitly.
    float aspect() const;
    void setAspect(float a) { aspectOverride_ = a; }
    void ResetAspect() { aspectOverride_ = 0; }
    void SetScreenSize(int width, int height);

    Ray ViewportPointToRay(const Vec3& viewport) const;
    Ray ViewportPointToRay(const Vec2& viewport) const { return ViewportPointToRay(Vec3(viewport, 0)); }
    Ray ScreenPointToRay(const Vec3& screen) const;
    Ray ScreenPointToRay(const Vec2& screen) const { return ScreenPointToRay(Vec3(screen, 0)); }
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;

    // World to eye space (rotation and position only; scale ignored) and the projection.
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;

    // The first active, enabled camera on an object tagged "MainCamera", or null.
    static Camera* main(World& world);

  private:
    float aspectOverride_ = 0;
};

}  // namespace aq
