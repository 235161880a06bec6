#pragma once

#include <cstdint>
#include <vector>

namespace aq {

// Smooth value noise that wraps at its edges, for clouds and ripples: `size` x `size` bytes,
// `cells` lattice cells across the first octave, each further octave twice as fine and half as
// strong. The same seed gives the same picture.
class TileNoise {
  public:
    static std::vector<uint8_t> Make(int size, int cells, int octaves, uint32_t seed);
};

}  // namespace aq
