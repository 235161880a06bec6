#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace aq {

struct BatchShape;

struct BatchVertex {
    Vec3 position;
    Vec3 normal;
    uint8_t color[4];
    float sway;  // metres this vertex moves in the wind
};

struct BatchMesh {
    std::vector<BatchVertex> vertices;
    std::vector<uint32_t> indices;
    Vec3 boundsMin{0}, boundsMax{0};
};

// Merges a batch's shapes into one mesh in the batch's local space, on the CPU: the
// primitives at a resolution fit for scenery, moved, turned and sized, bumped and mottled.
class BatchGeometry {
  public:
    static BatchMesh Merge(const std::vector<BatchShape>& shapes);
};

}  // namespace aq
