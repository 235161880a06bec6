/*
 * Tests a box against a view by its eight corners in clip space.
 */
#include "render/Frustum.h"

namespace aq {

bool Frustum::Sees(const Mat4& toClip, const Vec3& lo, const Vec3& hi) {
    // Corners beyond each side, counted without dividing by w: x = 5, w = 4 is past the right.
    int outside[6] = {};
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 p =
            toClip * glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f);
        outside[0] += p.x < -p.w;
        outside[1] += p.x > p.w;
        outside[2] += p.y < -p.w;
        outside[3] += p.y > p.w;
        outside[4] += p.z < -p.w;
        outside[5] += p.z > p.w;
    }
    for (int n : outside)
        if (n == 8) return false;
    return true;
}

}  // namespace aq
