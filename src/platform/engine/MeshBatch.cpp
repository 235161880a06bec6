/*
 * Reflects batches and their shapes and appends new shapes. Each Add raises the version, the sign
 * that a drawn mesh is out of date.
 */
#include "platform/engine/MeshBatch.h"

namespace aq {

void BatchShape::Reflect(Fields<BatchShape>& r) {
    r.field("mesh", &BatchShape::mesh);
    r.field("position", &BatchShape::position);
    r.field("rotation", &BatchShape::rotation);
    r.field("size", &BatchShape::size);
    r.field("color", &BatchShape::color);
    r.field("lumpy", &BatchShape::lumpy);
    r.field("mottle", &BatchShape::mottle);
    r.field("sway", &BatchShape::sway);
}

AQ_REGISTER(MeshBatch) {
    r.field("shapes", &MeshBatch::shapes);
    r.method("MarkDirty", &MeshBatch::MarkDirty);
}

BatchShape& MeshBatch::Add(MeshKind mesh, Vec3 position, Vec3 size, Color color, Quat rotation) {
    BatchShape& s = shapes.emplace_back();
    s.mesh = mesh;
    s.position = position;
    s.rotation = rotation;
    s.size = size;
    s.color = color;
    ++version_;
    // The reference points into the shapes vector, so a later Add can invalidate it; use it before
    // adding more.
    return s;
}

}  // namespace aq
