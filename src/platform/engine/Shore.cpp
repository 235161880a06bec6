/*
 * Turns a water look into a centre, half extents and scaled radii, then answers queries by
 * dividing positions by the half extents, so angles and radii are measured in that scaled space.
 */
#include "platform/engine/Shore.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/engine/Visual.h"

namespace aq {
namespace {

constexpr float kTurn = 2 * math::kPi;

}  // namespace

Shore Shore::Of(const Visual& water) {
    Shore s;
    const Transform& t = water.transform();
    const Vec3 at = t.TransformPoint(water.center);
    // The water mesh is ten units a side.
    const Vec3 half = glm::abs(t.lossyScale() * water.size) * 5.0f;
    s.centre = {at.x, at.z};
    // The floor keeps the divisions in Reach and Outside finite for a flat or empty look.
    s.half = {std::max(half.x, 1e-4f), std::max(half.z, 1e-4f)};
    s.radii.reserve(water.shore.size());
    for (float r : water.shore)
        s.radii.push_back(std::max(r, 0.0f) / 5.0f);
    return s;
}

float Shore::Radius(float angle) const {
    if (radii.empty()) {
        // Distance to a unit square's edge: 1 along an axis, about 1.41 at 45 degrees.
        const float c = std::abs(std::cos(angle)), s = std::abs(std::sin(angle));
        return 1.0f / std::max(std::max(c, s), 1e-6f);
    }
    const float n = static_cast<float>(radii.size());
    float k = angle / kTurn * n;
    // Wraps any angle into one turn: with 8 radii, -45 degrees gives -1, which becomes 7 and
    // blends towards radius 0.
    k -= std::floor(k / n) * n;
    const size_t i = std::min(static_cast<size_t>(k), radii.size() - 1);
    const float f = k - static_cast<float>(i);
    return radii[i] + (radii[(i + 1) % radii.size()] - radii[i]) * f;
}

float Shore::Reach(Vec2 at) const {
    const Vec2 d = (at - centre) / half;
    const float r = glm::length(d);
    if (r < 1e-6f) return 0;
    return r / std::max(Radius(std::atan2(d.y, d.x)), 1e-6f);
}

float Shore::Outside(Vec2 at) const {
    const Vec2 d = (at - centre) / half;
    const float r = glm::length(d);
    // The middle has no direction out, so +x stands in.
    if (r < 1e-6f) return -Radius(0) * half.x;
    const Vec2 dir = d / r;
    // Half extents to metres along this way out.
    return (r - Radius(std::atan2(d.y, d.x))) * glm::length(dir * half);
}

Vec2 Shore::Point(float angle) const {
    return centre + Vec2(std::cos(angle), std::sin(angle)) * half * Radius(angle);
}

}  // namespace aq
