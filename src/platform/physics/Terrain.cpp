#include "platform/physics/Terrain.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace aq {

AQ_REGISTER(Terrain) {
    r.field("resolution", &Terrain::resolution);
    r.field("cellSize", &Terrain::cellSize);
    r.field("heights", &Terrain::heights, [](Terrain& t, std::vector<float> h) {
        t.heights = std::move(h);
        t.RefreshHeights();
    });
}

float Terrain::HeightAt(int x, int z) const {
    int n = std::max(resolution, 2);
    x = std::clamp(x, 0, n - 1);
    z = std::clamp(z, 0, n - 1);
    size_t i = static_cast<size_t>(z) * n + x;
    return i < heights.size() ? heights[i] : 0.0f;
}

namespace {

// The cell under a position, where in it, and its four corner heights.
struct Cell {
    float u = 0, v = 0;
    float h00 = 0, h10 = 0, h01 = 0, h11 = 0;
};

Cell CellAt(const Terrain& t, const Vec3& worldPosition) {
    int n = std::max(t.resolution, 2);
    float s = t.cellSize > 0 ? t.cellSize : 1;
    Vec3 origin = t.transform().position();
    float fx = (worldPosition.x - origin.x) / s, fz = (worldPosition.z - origin.z) / s;
    // A position that is not a number reads the grid's first corner rather than nonsense.
    fx = std::isfinite(fx) ? std::clamp(fx, 0.0f, static_cast<float>(n - 1)) : 0.0f;
    fz = std::isfinite(fz) ? std::clamp(fz, 0.0f, static_cast<float>(n - 1)) : 0.0f;
    int ix = std::min(static_cast<int>(std::floor(fx)), n - 2);
    int iz = std::min(static_cast<int>(std::floor(fz)), n - 2);
    Cell c;
    c.u = fx - static_cast<float>(ix), c.v = fz - static_cast<float>(iz);
    c.h00 = t.HeightAt(ix, iz), c.h10 = t.HeightAt(ix + 1, iz), c.h01 = t.HeightAt(ix, iz + 1);
    c.h11 = t.HeightAt(ix + 1, iz + 1);
    return c;
}

}  // namespace

float Terrain::SampleHeight(const Vec3& worldPosition) const {
    const Cell c = CellAt(*this, worldPosition);
    // Each cell is cut along the diagonal from (x+1, z) to (x, z+1), as the collider's field is.
    if (c.u + c.v <= 1) return c.h00 + c.u * (c.h10 - c.h00) + c.v * (c.h01 - c.h00);
    return c.h11 + (1 - c.u) * (c.h01 - c.h11) + (1 - c.v) * (c.h10 - c.h11);
}

Vec3 Terrain::SampleNormal(const Vec3& worldPosition) const {
    const Cell c = CellAt(*this, worldPosition);
    const float s = cellSize > 0 ? cellSize : 1;
    // The slopes along x and z of the triangle the point is on.
    float dx = 0, dz = 0;
    if (c.u + c.v <= 1)
        dx = (c.h10 - c.h00) / s, dz = (c.h01 - c.h00) / s;
    else
        dx = (c.h11 - c.h01) / s, dz = (c.h11 - c.h10) / s;
    return glm::normalize(Vec3(-dx, 1, -dz));
}

Terrain* Terrain::activeTerrain(World& world) {
    auto* pw = world.findSystem<PhysicsWorld>();
    return pw ? pw->activeTerrain() : nullptr;
}

void Terrain::OnEnable() {
    world().system<PhysicsWorld>().AddTerrain(*this);
}

void Terrain::OnDisable() {
    if (auto* pw = world().findSystem<PhysicsWorld>()) pw->RemoveTerrain(*this);
}

}  // namespace aq
