#pragma once

// Conventions: Y is up, +Z is an object's forward and +X its right (the content was authored
// left-handed, so a positive turn about +Y swings forward toward +X, clockwise seen from above).
// The public API speaks degrees; glm works in radians inside. Euler angles apply Z, then X,
// then Y (roll, pitch, yaw), so yaw never disturbs a character standing upright.

#ifndef GLM_FORCE_XYZW_ONLY  // the build sets it for every file, so precompiled glm agrees
#define GLM_FORCE_XYZW_ONLY
#endif
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <string>

namespace aq {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

namespace math {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

inline Quat Identity() {
    return Quat(1, 0, 0, 0);
}
Quat Euler(const Vec3& degrees);
Vec3 ToEuler(const Quat& q);  // each angle in [0, 360)
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward (+Z) looks along `forward` with `up` kept as close to up as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
float Angle(const Vec3& a, const Vec3& b);  // degrees between two directions
float DeltaAngle(float from, float to);     // shortest signed difference in degrees
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float Lerp(float a, float b, float t);  // t clamped to 0..1
float Clamp01(float v);
Quat Slerp(const Quat& a, const Quat& b, float t);  // t clamped to 0..1
float Distance(const Vec3& a, const Vec3& b);
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
std::string ToString(const Vec3& v);

}  // namespace math
}  // namespace aq
