#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Visual.h"

namespace aq {

// One primitive of a batch, placed in the batch object's local space. The primitive is the
// Visual's of the same kind (Box, Sphere, Capsule, Cylinder, Cone, Quad) before `size`.
struct BatchShape {
    MeshKind mesh = MeshKind::Box;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 size{1, 1, 1};
    Color color{0.8f, 0.8f, 0.8f, 1};
    float lumpy = 0;   // bumps pushed out of the surface, a share of its size (rocks, leaves)
    float mottle = 0;  // vertex-to-vertex brightness changes, a share of the colour
    float sway = 0;    // metres the shape's top moves in the wind
    static void Reflect(Fields<BatchShape>& r);
};

// Many still shapes that are drawn together as one mesh: a wood, a street of houses. Like
// Visual it is for the eyes only; nothing in the game reads it back.
class MeshBatch : public Behaviour {
    AQ_CLASS(MeshBatch, Behaviour)
  public:
    std::vector<BatchShape> shapes;

    BatchShape& Add(MeshKind mesh, Vec3 position, Vec3 size, Color color, Quat rotation = Quat(1, 0, 0, 0));
    // Bumped by Add; call after changing `shapes` by hand so the drawn mesh is rebuilt.
    void MarkDirty() { ++version_; }
    uint64_t version() const { return version_; }

  private:
    uint64_t version_ = 0;
};

}  // namespace aq
