#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace aq {

// Worn tracks across a square of ground as a coverage mask: 255 along a track's middle, easing
// to 0 at its edges. Texel (x, z) covers the cell at `origin` + (x, z) * `extent` / `size`; rows
// run along x, one after another along z.
class TrackMask {
  public:
    using Track = std::vector<Vec2>;  // a line through points on the ground (x, z)
    static std::vector<uint8_t> Build(const std::vector<Track>& tracks, float width, Vec2 origin,
                                      float extent, int size);
};

}  // namespace aq
