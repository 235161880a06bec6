#pragma once

#include "platform/engine/Math.h"

namespace aq {

// Coarse view culling for large meshes drawn in parts.
class Frustum {
  public:
    // False when the box from `lo` to `hi` lies wholly outside one side of the view `toClip`
    // (object to clip space) sees; boxes near a corner may pass though unseen.
    static bool Sees(const Mat4& toClip, const Vec3& lo, const Vec3& hi);
};

}  // namespace aq
