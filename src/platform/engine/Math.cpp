/*
 * Rotation, angle and interpolation helpers over glm, taking and returning degrees. Euler and
 * ToEuler share one turn order and must change together. Near-zero vectors get a fixed answer
 * instead of a division by their length.
 */
#include "platform/engine/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace aq::math {

Quat Euler(const Vec3& d) {
    const Quat qx = glm::angleAxis(d.x * kDeg2Rad, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(d.y * kDeg2Rad, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(d.z * kDeg2Rad, Vec3(0, 0, 1));
    // The rightmost factor acts first, so this applies Z, then X, then Y.
    return qy * qx * qz;
}

// Brings an angle into [0, 360): -30 becomes 330. Values from 359.9995 up become 0, so rounding
// noise just below zero does not read as nearly a full turn.
static float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 359.9995f) a = 0;
    return a;
}

Vec3 ToEuler(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    // Inverse of qy * qx * qz: read the rotation matrix of that order.
    const glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]; for R = Ry Rx Rz, R[1][2] (row 2, col 1) = -sin(x).
    const float sx = -m[2][1];
    // Away from the poles each angle comes from its own matrix entries. Past a sine of 0.9999,
    // about 89.2 degrees of pitch, yaw and roll turn about almost the same axis, so pitch snaps to
    // 90 either way, roll is set to 0 and yaw takes the whole turn.
    float x, y, z;
    if (std::abs(sx) < 0.9999f) {
        x = std::asin(std::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = sx > 0 ? kPi / 2 : -kPi / 2;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    const float len = glm::length(axis);
    if (len < 1e-6f) return Identity();
    return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return Identity();
    const Vec3 f = forward / len;
    Vec3 u = up;
    // With up nearly parallel to forward the cross product below would vanish, so another axis
    // stands in: Y, or Z when forward itself is close to vertical.
    if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f)
        u = std::abs(f.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
    const Vec3 r = glm::normalize(glm::cross(u, f));
    const Vec3 realUp = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = realUp;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Vec3& a, const Vec3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return 0;
    return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)) * kRad2Deg;
}

float DeltaAngle(float from, float to) {
    // From 350 to 10 the difference is -340, which the last step turns into 20. An exact half turn
    // keeps its sign.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself avoids overshoot and lets callers compare for equality on
    // arrival.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}
float Distance(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    const float len = glm::length(v);
    return len > maxLength && len > 0 ? v * (maxLength / len) : v;
}

std::string ToString(const Vec3& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%g %g %g", v.x, v.y, v.z);
    return buf;
}

}  // namespace aq::math
