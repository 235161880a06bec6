/*
 * Paints polylines into a square byte mask. Build treats each track as a chain of segments, limits
 * the work to the texels near each one, and turns the distance from DistanceToSegment into
 * coverage. Overlaps keep the stronger value, so the order of the tracks does not matter.
 */
#include "render/TrackMask.h"

#include <algorithm>
#include <cmath>

namespace aq {
namespace {

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping keeps the nearest point between the ends, which rounds off the caps. Coinciding
    // ends use `a` itself instead of dividing by zero.
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

}  // namespace

std::vector<uint8_t> TrackMask::Build(const std::vector<Track>& tracks, float width, Vec2 origin,
                                      float extent, int size) {
    if (size <= 0) return {};
    std::vector<uint8_t> mask(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
    // Written as negations so that NaN also yields the empty mask.
    if (!(extent > 0) || !(width > 0)) return mask;
    const float texel = extent / static_cast<float>(size), half = width * 0.5f;
    // Full over the middle half, then a soft shoulder out to the edge.
    const float core = half * 0.55f;
    // The texel range a world span touches, clamped first so far-off points stay in range.
    const auto first = [&](float world, float start) {
        return static_cast<int>(
            std::floor(std::clamp((world - start) / texel - 0.5f, -1.0f, static_cast<float>(size))));
    };
    const auto last = [&](float world, float start) {
        return static_cast<int>(
            std::ceil(std::clamp((world - start) / texel - 0.5f, -1.0f, static_cast<float>(size))));
    };
    for (const Track& track : tracks) {
        // A single point is a round patch.
        const size_t segments = track.size() <= 1 ? track.size() : track.size() - 1;
        for (size_t i = 0; i < segments; ++i) {
            // The `min` makes a lone point its own end, giving a segment of zero length.
            const Vec2 a = track[i], b = track[std::min(i + 1, track.size() - 1)];
            const int x0 = std::max(0, first(std::min(a.x, b.x) - half, origin.x)),
                      x1 = std::min(size - 1, last(std::max(a.x, b.x) + half, origin.x)),
                      z0 = std::max(0, first(std::min(a.y, b.y) - half, origin.y)),
                      z1 = std::min(size - 1, last(std::max(a.y, b.y) + half, origin.y));
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x) {
                    const Vec2 p =
                        origin + Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(z) + 0.5f) * texel;
                    const float d = DistanceToSegment(p, a, b);
                    if (d >= half) continue;
                    // For a width of 2, `half` is 1 and `core` 0.55: a distance of 0.775 gives t =
                    // 0.5 and about half coverage.
                    const float t = d <= core ? 0.0f : (d - core) / (half - core);
                    const float cover = 1.0f - t * t * (3 - 2 * t);
                    uint8_t& m =
                        mask[static_cast<size_t>(z) * static_cast<size_t>(size) + static_cast<size_t>(x)];
                    // Taking the maximum instead of adding keeps joints and crossings from
                    // overflowing or showing as brighter spots.
                    m = std::max(m, static_cast<uint8_t>(std::lround(cover * 255)));
                }
        }
    }
    return mask;
}

}  // namespace aq
