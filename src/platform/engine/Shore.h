#pragma once

#include <vector>

#include "platform/engine/Math.h"

namespace aq {

class Visual;

// The outline of a water look seen from above: a ring round the look's middle whose distance
// from it, at evenly spaced angles, is given in units of the look's half extents (1 reaches the
// middle of the square's sides). Between the given angles it runs straight in those units.
// Without radii the shore is the look's square. Looks are taken as lying flat, unturned.
class Shore {
  public:
    Vec2 centre{0, 0};
    Vec2 half{5, 5};
    std::vector<float> radii;  // evenly spaced from +x towards +z

    // The world's shore of a water look (its `shore` radii are in mesh units, five to a side).
    static Shore Of(const Visual& water);

    // How far out from the middle the shore lies in direction `angle` (radians from +x
    // towards +z), in half extents.
    float Radius(float angle) const;
    // Beyond the shore (> 1) or inside it (< 1): the distance from the middle over the shore's.
    float Reach(Vec2 at) const;
    // Metres beyond the shore along the way out from the middle; negative inside.
    float Outside(Vec2 at) const;
    // The world point of the shore in direction `angle`.
    Vec2 Point(float angle) const;
};

}  // namespace aq
