#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Math.h"

namespace aq {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

// Triangles wind counter-clockwise seen from outside (right-handed); the renderer's view
// flip for the engine's left-handed axes turns that into its front-face order.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

// CPU geometry of the primitives. Sizes: Box a unit cube; Sphere diameter 1; Capsule and
// Cylinder diameter 1 and height 2 along Y; Cone base diameter 1 and height 1 with its base
// centre at y = -0.5 pointing +Y; Plane 10 x 10 in XZ facing +Y; Quad 1 x 1 in XY facing -Z.
class MeshBuilder {
  public:
    static MeshData Box();
    static MeshData Sphere(int rings = 10, int segments = 14);
    static MeshData Capsule(int segments = 14);
    static MeshData Cylinder(int segments = 14);
    static MeshData Cone(int segments = 14);
    static MeshData Plane(int cells = 1, float extent = 10.0f);
    static MeshData Quad();
    // A flat pool in XZ facing +Y round the origin: its rim lies `radius(angle)` out (angles from
    // +x towards +z), drawn in `segments` steps, with `rings` rings inside for the waves. Texture
    // coordinates as on Plane.
    static MeshData Pool(const std::function<float(float)>& radius, int segments, int rings,
                         float extent = 10.0f);
    // A height field over [0, extent.x] x [0, extent.y] in local x and z with `cells` a side.
    static MeshData HeightField(int cells, Vec2 extent, const std::function<float(float, float)>& height);
};

}  // namespace aq
