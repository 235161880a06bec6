/*
 * Converts points between world, viewport and screen space and builds the view and projection
 * matrices. Screen conversions go through viewport space, so the flip between y down and y up
 * happens in just two methods. Each conversion has an orthographic branch, where the view size is
 * fixed, and a perspective one, where it grows with distance. All of them share aspect() and the
 * object's position and rotation, so they must change together to stay consistent with the
 * matrices.
 */
#include "platform/engine/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace aq {

AQ_REGISTER(Camera) {
    r.field("fieldOfView", &Camera::fieldOfView);
    r.field("nearClipPlane", &Camera::nearClipPlane);
    r.field("farClipPlane", &Camera::farClipPlane);
    r.field("depth", &Camera::depth);
    r.field("orthographic", &Camera::orthographic);
    r.field("orthographicSize", &Camera::orthographicSize);
    r.field("backgroundColor", &Camera::backgroundColor);
    r.field("pixelWidth", &Camera::pixelWidth);
    r.field("pixelHeight", &Camera::pixelHeight);
    // Writing this sets the override, so later pixel size changes no longer affect the aspect
    // until ResetAspect.
    r.property(
        "aspect", [](const Camera& c) { return c.aspect(); }, [](Camera& c, float a) { c.setAspect(a); });
}

float Camera::aspect() const {
    if (aspectOverride_ > 0) return aspectOverride_;
    return pixelHeight > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight) : 1.0f;
}

void Camera::SetScreenSize(int width, int height) {
    // At least 1 pixel each way, because ScreenToViewportPoint divides by both sizes.
    pixelWidth = width > 0 ? width : 1;
    pixelHeight = height > 0 ? height : 1;
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Built from position and rotation instead of the object's full matrix, so a scaled object
    // does not distort the view.
    const Mat4 camToWorld = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(camToWorld);
}

Mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect();
        // With a size of 5 at 1280 by 720, the view is 10 units high and about 17.8 wide.
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(fieldOfView * math::kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ViewportPointToRay(const Vec3& v) const {
    const Transform& t = transform();
    // Maps 0..1 to -1..1 with the view's centre at 0. The viewport z is not used: the ray starts
    // at the near plane either way.
    const float sx = v.x * 2 - 1, sy = v.y * 2 - 1;
    Ray ray;
    if (orthographic) {
        const Vec3 local(sx * orthographicSize * aspect(), sy * orthographicSize, nearClipPlane);
        ray.origin = t.position() + t.rotation() * local;
        ray.direction = glm::normalize(t.rotation() * Vec3(0, 0, 1));
        return ray;
    }
    const float tanHalf = std::tan(fieldOfView * math::kDeg2Rad * 0.5f);
    // A point on the plane one unit ahead; at 60 degrees the top edge is at tan 30, about 0.577.
    // Scaling it by nearClipPlane below moves it onto the near plane along the same line.
    const Vec3 local(sx * tanHalf * aspect(), sy * tanHalf, 1.0f);
    // Starts on the near plane, as what the camera can see does.
    ray.origin = t.position() + t.rotation() * (local * nearClipPlane);
    ray.direction = glm::normalize(t.rotation() * local);
    return ray;
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& s) const {
    // Flips y: in a 720 pixel high view, a pointer at y 180 becomes 0.75. z passes through as the
    // distance ahead.
    return Vec3(s.x / static_cast<float>(pixelWidth), 1.0f - s.y / static_cast<float>(pixelHeight), s.z);
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& v) const {
    return Vec3(v.x * static_cast<float>(pixelWidth), (1.0f - v.y) * static_cast<float>(pixelHeight), v.z);
}

Ray Camera::ScreenPointToRay(const Vec3& s) const {
    return ViewportPointToRay(ScreenToViewportPoint(s));
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec3 eye = Vec3(worldToCameraMatrix() * Vec4(world, 1.0f));
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect();
        return Vec3((eye.x / w + 1) * 0.5f, (eye.y / h + 1) * 0.5f, eye.z);
    }
    const float tanHalf = std::tan(fieldOfView * math::kDeg2Rad * 0.5f);
    // Points behind the eye mirror through it; callers check z > 0 for "in front".
    const float z = std::abs(eye.z) > 1e-6f ? eye.z : 1e-6f;
    // Only the divisor is kept away from zero; the returned z is the true eye distance, so its
    // sign still tells front from behind.
    return Vec3((eye.x / (z * tanHalf * aspect()) + 1) * 0.5f, (eye.y / (z * tanHalf) + 1) * 0.5f, eye.z);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
    const Transform& t = transform();
    const float sx = v.x * 2 - 1, sy = v.y * 2 - 1;
    Vec3 local;
    if (orthographic) {
        local = Vec3(sx * orthographicSize * aspect(), sy * orthographicSize, v.z);
    } else {
        const float tanHalf = std::tan(fieldOfView * math::kDeg2Rad * 0.5f);
        // The offsets scale with v.z, so at z 0 every viewport point lands on the camera's own
        // position.
        local = Vec3(sx * tanHalf * aspect() * v.z, sy * tanHalf * v.z, v.z);
    }
    return t.position() + t.rotation() * local;
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Camera* Camera::main(World& world) {
    // Asked every frame by aiming and picking: the usual single camera is found without a list.
    if (GameObject* first = world.FindWithTag("MainCamera"))
        for (auto& c : first->components())
            if (auto* cam = ComponentCast<Camera>(c.get()); cam && cam->enabled()) return cam;
    // Reached when the first tagged object has no enabled camera; another object with the tag may
    // still have one.
    for (GameObject* o : world.FindGameObjectsWithTag("MainCamera"))
        for (Camera* c : o->GetComponents<Camera>())
            if (c->enabled()) return c;
    return nullptr;
}

}  // namespace aq
